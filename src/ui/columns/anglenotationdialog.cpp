/*
 * Lays out the choice of direction and the column numbers for converting angles, tying each
 * control to a field of the options. The dialog and wirko::ConvertAngleLineInto are then joined in
 * the command "StopnieDzies".
 */
#include "columns/anglenotationdialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "app/linetoolcommand.h"

AngleNotationDialog::AngleNotationDialog(QWidget* parent)
    : OptionDialog(parent, "FormDziesietneMinuty", QStringLiteral("SSMMSS - Dziesiętne")) {
  using wirko::AngleConversion;
  auto* konwersja = new QGroupBox(QStringLiteral("Konwersja:"), this);
  konwersja->setObjectName(QStringLiteral("RadioGroup1"));
  // One group for both buttons, so that choosing a direction clears the other.
  auto* directions = new QButtonGroup(this);
  DoSSMMSS = Choice(konwersja, directions, QStringLiteral("Dziesiętne -> SSMMSS"), &ToolOptions::direction,
                    AngleConversion::DecimalToDms);
  DoDziesietne = Choice(konwersja, directions, QStringLiteral("SSMMSS - > Dziesiętne"), &ToolOptions::direction,
                        AngleConversion::DmsToDecimal);
  auto* radioLayout = new QVBoxLayout(konwersja);
  radioLayout->addWidget(DoSSMMSS);
  radioLayout->addWidget(DoDziesietne);

  auto* kolumna = new QGroupBox(QStringLiteral("Kolumna:"), this);
  SpinDziesietne = Number("SpinEdit1", 1, 100, &ToolOptions::decimalColumn);
  SpinStopnie = Number("SpinEdit2", 1, 100, &ToolOptions::degreesColumn);
  // Minutes and seconds have no box of their own, as they sit right after the degrees: degrees in
  // column 4 put them in 5 and 6.
  LabelMinuty = Following(SpinStopnie, 1);
  LabelSekundy = Following(SpinStopnie, 2);
  auto* grid = new QGridLayout(kolumna);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Dziesiętne", SpinDziesietne}, {"Stopnie", SpinStopnie}, {"Minuty", LabelMinuty}, {"Sekundy", LabelSekundy}};
  for (int row = 0; row < 4; ++row) {
    // The captions in rows are narrow UTF-8 strings with Polish letters, hence fromUtf8.
    grid->addWidget(new QLabel(QString::fromUtf8(rows[row].first), kolumna), row, 0, Qt::AlignRight);
    grid->addWidget(rows[row].second, row, 1);
  }

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(konwersja);
  boxes->addWidget(kolumna);
  Body()->addLayout(boxes);
}

namespace {
// Nothing else here names this object; constructing it is its use.
const LineToolCommand<AngleNotationDialog> kAngleNotation("StopnieDzies", wirko::ConvertAngleLineInto);
}  // namespace
