#include "lines/columnmarkdialog.h"

// As wirko-cli's mark --column takes them.
constexpr int kLargestMarkColumn = 1000;

ColumnMarkDialog::ColumnMarkDialog(QWidget* parent)
    : OptionDialog(parent, "FormKolumnaMarkerow", QStringLiteral("Zaznacz pojedyncze w kolumnie")) {
  // (The commands show their own caption; this is the longer of the two.)
  column = AddNumber(QStringLiteral("Porównaj kolumnę:"), "SpinEdit1", 1, kLargestMarkColumn, &ToolOptions::column);
  FitCaption();
}
