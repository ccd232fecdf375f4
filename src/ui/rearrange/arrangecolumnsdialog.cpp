/*
 * Builds the option form for arranging columns and keeps its controls in step with each other. The
 * separation and the width are tied to ToolOptions members through Choice and Number, while the
 * column count and the alignment are written out by Adjust. UpdateEnabled greys out what the
 * current choice makes pointless, and disabled controls keep their values.
 */
#include "rearrange/arrangecolumnsdialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>

#include "app/icons.h"

ArrangeColumnsDialog::ArrangeColumnsDialog(QWidget* parent)
    : OptionDialog(parent, "Form_uporzadkuj", QStringLiteral("Uporządkuj kolumny")) {
  using wirko::ColumnSeparation;
  auto* separation = new QGroupBox(QStringLiteral("Kolumny rozdzielane:"), this);
  separation->setObjectName(QStringLiteral("dziel"));
  auto* separations = new QButtonGroup(this);
  byTabs = Choice(separation, separations, QStringLiteral("Tabulacją"), &ToolOptions::separation,
                  ColumnSeparation::Tabs);
  bySpaces = Choice(separation, separations, QStringLiteral("Spacją"), &ToolOptions::separation,
                    ColumnSeparation::Spaces);
  auto* separationLayout = new QVBoxLayout(separation);
  separationLayout->addWidget(byTabs);
  separationLayout->addWidget(bySpaces);

  widthLabel = new QLabel(QStringLiteral("Szer. kolumny:"), this);
  widthSpin = Number("SpinEdit1", 1, 1000, &ToolOptions::width);
  widthLabel->setBuddy(widthSpin);

  // Two toggle buttons of which exactly one is down.
  auto alignment = [this](const char* icon, const char* hint) {
    auto* button = new QToolButton(this);
    button->setIcon(CommandIcon(QLatin1String(icon)));
    // The hints hold Polish letters and are decoded as UTF-8; the icon names are plain ASCII, for
    // which Latin-1 is enough.
    button->setToolTip(QString::fromUtf8(hint));
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
  };
  alignLeft = alignment("align-left", "Wyrównaj do lewej");
  alignRight = alignment("align-right", "Wyrównaj do prawej");
  // An exclusive group stops the user from releasing the last button but does not press one by
  // itself, so one has to start down.
  alignLeft->setChecked(true);
  auto* alignGroup = new QButtonGroup(this);
  alignGroup->setExclusive(true);
  alignGroup->addButton(alignLeft);
  alignGroup->addButton(alignRight);

  allColumns = new QCheckBox(QStringLiteral("Porządkuj wszystkie kolumny"), this);
  allColumns->setChecked(true);
  countLabel = new QLabel(QStringLiteral("Ilość kolumn:"), this);
  countSpin = new QSpinBox(this);
  countSpin->setObjectName(QStringLiteral("SpinEdit2"));
  countSpin->setRange(1, 1000);
  countSpin->setValue(3);
  countLabel->setBuddy(countSpin);

  auto* grid = new QGridLayout;
  grid->addWidget(widthLabel, 0, 0);
  grid->addWidget(widthSpin, 0, 1);
  auto* alignRow = new QHBoxLayout;
  alignRow->addWidget(alignLeft);
  alignRow->addWidget(alignRight);
  alignRow->addStretch();
  grid->addLayout(alignRow, 1, 1);
  grid->addWidget(allColumns, 2, 0, 1, 2);
  grid->addWidget(countLabel, 3, 0);
  grid->addWidget(countSpin, 3, 1);
  Body()->addWidget(separation);
  Body()->addLayout(grid);
  FitCaption();

  // Watching this one button is enough, as UpdateEnabled reads the separation from it alone.
  connect(byTabs, &QRadioButton::toggled, this, &ArrangeColumnsDialog::UpdateEnabled);
  connect(allColumns, &QCheckBox::toggled, this, &ArrangeColumnsDialog::UpdateEnabled);
  // The signals fire only on a change, so the starting state needs this call.
  UpdateEnabled();
}

void ArrangeColumnsDialog::UpdateEnabled() {
  // Width and alignment only mean something for spaces.
  const bool spaces = !byTabs->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(widthLabel), static_cast<QWidget*>(widthSpin),
                     static_cast<QWidget*>(alignLeft), static_cast<QWidget*>(alignRight)})
    w->setEnabled(spaces);
  countLabel->setEnabled(!allColumns->isChecked());
  countSpin->setEnabled(!allColumns->isChecked());
}

void ArrangeColumnsDialog::Adjust(wirko::ArrangeOptions& options) const {
  // A count of 0 stands for all columns. The box starts at 1, so 0 can come only from the check
  // box: with 3 in the box the result is 3 when unchecked and 0 when checked.
  options.count = allColumns->isChecked() ? 0 : countSpin->value();
  // Read even while the buttons are disabled, so it can be true with tabs chosen.
  options.alignRight = alignRight->isChecked();
}
