#include "rearrange/arrangecolumnsdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/icons.h"
#include "base/okcancelrow.h"
#include "base/prompter.h"

ArrangeColumnsDialog::ArrangeColumnsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_uporzadkuj"));
  setWindowTitle(QStringLiteral("Uporządkuj kolumny"));
  setModal(true);
  const wirko::ArrangeOptions defaults;

  auto* separation = new QGroupBox(QStringLiteral("Kolumny rozdzielane:"), this);
  separation->setObjectName(QStringLiteral("dziel"));
  byTabs = new QRadioButton(QStringLiteral("Tabulacją"), separation);
  bySpaces = new QRadioButton(QStringLiteral("Spacją"), separation);
  bySpaces->setChecked(true);
  auto* separationLayout = new QVBoxLayout(separation);
  separationLayout->addWidget(byTabs);
  separationLayout->addWidget(bySpaces);

  widthLabel = new QLabel(QStringLiteral("Szer. kolumny:"), this);
  widthSpin = new QSpinBox(this);
  widthSpin->setObjectName(QStringLiteral("SpinEdit1"));
  widthSpin->setRange(1, 1000);
  widthSpin->setValue(defaults.width);
  widthLabel->setBuddy(widthSpin);

  // Two toggle buttons of which exactly one is down.
  auto alignment = [this](const char* icon, const char* hint) {
    auto* button = new QToolButton(this);
    button->setIcon(CommandIcon(QLatin1String(icon)));
    button->setToolTip(QString::fromUtf8(hint));
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
  };
  alignLeft = alignment("align-left", "Wyrównaj do lewej");
  alignRight = alignment("align-right", "Wyrównaj do prawej");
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

  QHBoxLayout* buttons = MakeOkCancelRow(this, okButton, cancelButton);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(separation);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // The dialog is as wide as its contents, and at least as its caption.
  const QMargins margins = layout->contentsMargins();
  layout->addSpacerItem(new QSpacerItem(
      WindowWidthForCaption(*this, windowTitle()) - margins.left() - margins.right(), 0));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(byTabs, &QRadioButton::toggled, this, &ArrangeColumnsDialog::UpdateEnabled);
  connect(allColumns, &QCheckBox::toggled, this, &ArrangeColumnsDialog::UpdateEnabled);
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

wirko::ArrangeOptions ArrangeColumnsDialog::Options() const {
  wirko::ArrangeOptions options;
  options.separation = byTabs->isChecked() ? wirko::ColumnSeparation::Tabs : wirko::ColumnSeparation::Spaces;
  options.width = widthSpin->value();
  options.count = allColumns->isChecked() ? 0 : countSpin->value();
  options.alignRight = alignRight->isChecked();
  return options;
}
