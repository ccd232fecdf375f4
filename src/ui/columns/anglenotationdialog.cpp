/*
 * Lets the user pick a conversion direction and two columns, and returns the choice as a core
 * options value. The constructor creates the controls and connects them; Options() reads them
 * afresh on each call and leaves the decimal separator at its default. Minutes and seconds are
 * shown as the two columns after the degrees, so only the degrees column is editable and
 * UpdateColumnLabels derives the others.
 */
#include "columns/anglenotationdialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/okcancelrow.h"

AngleNotationDialog::AngleNotationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormDziesietneMinuty"));
  setWindowTitle(QStringLiteral("SSMMSS - Dziesiętne"));

  auto* konwersja = new QGroupBox(QStringLiteral("Konwersja:"), this);
  konwersja->setObjectName(QStringLiteral("RadioGroup1"));
  DoSSMMSS = new QRadioButton(QStringLiteral("Dziesiętne -> SSMMSS"), konwersja);
  DoDziesietne = new QRadioButton(QStringLiteral("SSMMSS - > Dziesiętne"), konwersja);
  // Both radio buttons share a parent, so Qt keeps them exclusive and Options() needs to test just
  // one. Checking one here means a direction is chosen from the start.
  DoSSMMSS->setChecked(true);
  auto* radioLayout = new QVBoxLayout(konwersja);
  radioLayout->addWidget(DoSSMMSS);
  radioLayout->addWidget(DoDziesietne);

  // A default-constructed options value supplies the starting columns, so the dialog repeats no
  // numbers of the core.
  const wirko::AngleNotationOptions defaults;
  auto* kolumna = new QGroupBox(QStringLiteral("Kolumna:"), this);
  auto* grid = new QGridLayout(kolumna);
  SpinDziesietne = new QSpinBox(kolumna);
  SpinDziesietne->setObjectName(QStringLiteral("SpinEdit1"));
  // Set before the value, because setValue() clamps to the current range, which is 0 to 99 in a
  // new spin box.
  SpinDziesietne->setRange(1, 100);
  SpinDziesietne->setValue(defaults.decimalColumn);
  SpinStopnie = new QSpinBox(kolumna);
  SpinStopnie->setObjectName(QStringLiteral("SpinEdit2"));
  SpinStopnie->setRange(1, 100);
  SpinStopnie->setValue(defaults.degreesColumn);
  LabelMinuty = new QLabel(kolumna);
  LabelSekundy = new QLabel(kolumna);
  grid->addWidget(new QLabel(QStringLiteral("Dziesiętne"), kolumna), 0, 0, Qt::AlignRight);
  grid->addWidget(SpinDziesietne, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Stopnie"), kolumna), 1, 0, Qt::AlignRight);
  grid->addWidget(SpinStopnie, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Minuty"), kolumna), 2, 0, Qt::AlignRight);
  grid->addWidget(LabelMinuty, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Sekundy"), kolumna), 3, 0, Qt::AlignRight);
  grid->addWidget(LabelSekundy, 3, 1);
  connect(SpinStopnie, &QSpinBox::valueChanged, this, [this] { UpdateColumnLabels(); });
  // The signal fires only on later changes, so the labels need this first fill.
  UpdateColumnLabels();

  auto* buttons = MakeOkCancelRow(this, BitBtnOK, BitBtnAnuluj);
  // MakeOkCancelRow connects the cancel button alone; without this line OK would do nothing.
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(konwersja);
  boxes->addWidget(kolumna);
  layout->addLayout(boxes);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

wirko::AngleNotationOptions AngleNotationDialog::Options() const {
  wirko::AngleNotationOptions options;
  options.direction = DoDziesietne->isChecked() ? wirko::AngleConversion::DmsToDecimal
                                                : wirko::AngleConversion::DecimalToDms;
  options.decimalColumn = SpinDziesietne->value();
  options.degreesColumn = SpinStopnie->value();
  return options;
}

void AngleNotationDialog::UpdateColumnLabels() {
  // Degrees in column 4 show minutes as 5 and seconds as 6. At the spin box's limit of 100 the
  // labels read 101 and 102.
  LabelMinuty->setText(QString::number(SpinStopnie->value() + 1));
  LabelSekundy->setText(QString::number(SpinStopnie->value() + 2));
}
