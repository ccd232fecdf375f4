/*
 * Asks for the coordinate and result columns, the scheme and the scale, and joins the dialog with
 * wirko::InsertSheetDesignationInto in the command "Godla". The two lists depend on each other: a
 * change in either runs ApplyScaleRule.
 */
#include "columns/sheetdialog.h"

#include "app/linetoolcommand.h"
#include "base/documentnumbers.h"

SheetDialog::SheetDialog(QWidget* parent)
    : OptionDialog(parent, "FormWstawGodla", QStringLiteral("Wstaw godła"), Keeping::Accepted) {
  // Each entry pairs the text shown with the number kept as its data.
  std::vector<std::pair<QString, int>> schemes, scales;
  for (const wirko::SheetScheme& scheme : wirko::kSheetSchemes)
    schemes.emplace_back(QString::fromLatin1(scheme.name.data(), scheme.name.size()), scheme.code);
  for (int scale : wirko::kSheetScales) scales.emplace_back(QString::number(scale), scale);

  SpinX = AddNumber(QStringLiteral("Współrzędna X w kolumnie:"), "SpinEdit1", 1, 100, &ToolOptions::xColumn);
  // Y has no box, as it follows X: X in column 3 puts Y in 4.
  LabelY = Following(SpinX, 1);
  Form()->addRow(QStringLiteral("Współrzędna Y w kolumnie:"), LabelY);
  SpinWynik = AddNumber(QStringLiteral("Wstaw godła w kolumnie:"), "SpinEdit2", 1, 100, &ToolOptions::resultColumn);
  ComboUklad = List("ComboBox1", schemes, &ToolOptions::schemeCode);
  Form()->addRow(QStringLiteral("Układ:"), ComboUklad);
  ComboSkala = List("ComboBox2", scales, &ToolOptions::scale);
  Form()->addRow(QStringLiteral("Skala:"), ComboSkala);
  connect(ComboUklad, &QComboBox::currentIndexChanged, this, [this] { ApplyScaleRule(); });
  connect(ComboSkala, &QComboBox::currentIndexChanged, this, [this] { ApplyScaleRule(); });
}

void SheetDialog::ApplyScaleRule() {
  const int shown = ComboSkala->currentData().toInt();
  const int scale = wirko::SchemeScale(ComboUklad->currentData().toInt(), shown);
  // Setting the index fires the signal and so calls this again; the test ends that once the scale
  // shown is the one SchemeScale gives.
  if (scale != shown) ComboSkala->setCurrentIndex(ComboSkala->findData(scale));
}

// The period stays the document's separator after a run in a 2000 scheme.
void SheetDialog::AfterRun(const wirko::SheetOptions& options) {
  if (wirko::Is2000Scheme(options.schemeCode)) SetDocumentDecimalSeparator('.');
}

namespace {
const LineToolCommand<SheetDialog> kSheets("Godla", wirko::InsertSheetDesignationInto);
}  // namespace
