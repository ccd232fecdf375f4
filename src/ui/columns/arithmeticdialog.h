#pragma once
// "Działania na kolumnie": a number added to a column, the column multiplied
// by one, or its sign changed, exactly. Created once for the whole run, so
// its fields keep what was last typed. OK refuses a number that cannot be
// read, naming the field.
#include <QLineEdit>

#include "base/optiondialog.h"
#include "core/columns/column_arithmetic.h"

class ArithmeticDialog : public OptionDialog<wirko::ColumnArithmeticOptions> {
  Q_OBJECT
 public:
  explicit ArithmeticDialog(QWidget* parent = nullptr);

  QSpinBox* column = nullptr;           // "Kolumna:"
  QRadioButton* add = nullptr;          // "Dodaj"
  QRadioButton* multiply = nullptr;     // "Pomnóż przez"
  QRadioButton* negate = nullptr;       // "Zmień znak"
  QLineEdit* operand = nullptr;         // "Liczba:"
  QCheckBox* rounded = nullptr;         // "Zaokrąglij do miejsc:"
  QSpinBox* decimals = nullptr;
  QCheckBox* inserted = nullptr;        // "Wynik wstaw przed kolumnę:"
  QSpinBox* resultColumn = nullptr;

 protected:
  bool Confirm() override;
  void Adjust(wirko::ColumnArithmeticOptions& options) const override;

 private:
  std::optional<wirko::ExactDecimal> Operand() const;
};
