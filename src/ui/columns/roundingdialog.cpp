/*
 * Builds a form of three numbers, each tied to a field of the options, and joins it with
 * wirko::RoundLineInto in the command "Zaokraglij".
 */
#include "columns/roundingdialog.h"

#include "app/linetoolcommand.h"

RoundingDialog::RoundingDialog(QWidget* parent)
    : OptionDialog(parent, "FormZaokraglij", QStringLiteral("Zaokrąglij")) {
  SourceColumn = AddNumber(QStringLiteral("Zaokrąglij kolumnę:"), "SpinEdit1", 1, 100, &ToolOptions::sourceColumn);
  ResultColumn = AddNumber(QStringLiteral("Wynik zapisz w kol.:"), "SpinEdit2", 1, 100, &ToolOptions::resultColumn);
  // Starts at 0, unlike the columns, since rounding to whole numbers is a valid choice.
  Decimals = AddNumber(QStringLiteral("Miejsca po przecinku:"), "SpinEdit3", 0, 10, &ToolOptions::decimals);
}

namespace {
const LineToolCommand<RoundingDialog> kRounding("Zaokraglij", wirko::RoundLineInto);
}  // namespace
