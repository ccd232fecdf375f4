/*
 * Collects a column, an operation and its number, and optional rounding and result column, for
 * wirko::ColumnArithmeticLineInto. Some controls are tied to option fields as they are made; the
 * rest are carried over by Adjust. Confirm and Adjust both read the number through Operand, so
 * what is accepted is also what is used.
 */
#include "columns/arithmeticdialog.h"

#include <QGroupBox>
#include <QHBoxLayout>

#include "app/linetoolcommand.h"
#include "base/documentnumbers.h"
#include "base/prompter.h"

ArithmeticDialog::ArithmeticDialog(QWidget* parent)
    : OptionDialog(parent, "FormDzialania", QStringLiteral("Działania na kolumnie")) {
  using wirko::ColumnOperation;
  column = AddNumber(QStringLiteral("Kolumna:"), "SpinEdit1", 1, 100, &ToolOptions::column);

  auto* group = new QGroupBox(QStringLiteral("Działanie"), this);
  group->setObjectName(QStringLiteral("RadioGroupDzialanie"));
  auto* buttons = new QButtonGroup(group);
  add = Choice(group, buttons, QStringLiteral("Dodaj"), &ToolOptions::operation, ColumnOperation::Add);
  multiply = Choice(group, buttons, QStringLiteral("Pomnóż przez"), &ToolOptions::operation,
                    ColumnOperation::Multiply);
  negate = Choice(group, buttons, QStringLiteral("Zmień znak"), &ToolOptions::operation, ColumnOperation::Negate);
  operand = new QLineEdit(QStringLiteral("0"), group);
  operand->setObjectName(QStringLiteral("EditLiczba"));
  // A change of sign needs no number, so its field is greyed out meanwhile.
  connect(negate, &QRadioButton::toggled, operand, [this](bool on) { operand->setEnabled(!on); });
  auto* operandRow = new QHBoxLayout;
  operandRow->addWidget(new QLabel(QStringLiteral("Liczba:"), group));
  operandRow->addWidget(operand, 1);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(add);
  layout->addWidget(multiply);
  layout->addWidget(negate);
  layout->addLayout(operandRow);
  Body()->addWidget(group);

  // A check box that opens the number box beside it.
  auto optional = [this](const QString& text, const char* name, int min, int max, int value, QCheckBox*& check,
                         QSpinBox*& box) {
    check = new QCheckBox(text, this);
    box = new QSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setValue(value);
    // The check box starts clear and toggled fires only on a change, so the starting state has to
    // be set by hand.
    box->setEnabled(false);
    connect(check, &QCheckBox::toggled, box, &QWidget::setEnabled);
    auto* row = new QHBoxLayout;
    row->addWidget(check);
    row->addWidget(box);
    Body()->addLayout(row);
  };
  optional(QStringLiteral("Zaokrąglij do miejsc po przecinku:"), "SpinEdit2", 0, wirko::kMaxArithmeticDecimals, 3,
           rounded, decimals);
  optional(QStringLiteral("Wynik wstaw przed kolumnę:"), "SpinEdit3", 1, 100, 2, inserted, resultColumn);
  auto* inPlace = new QLabel(QStringLiteral("(bez tego wynik zastępuje liczbę w kolumnie)"), this);
  inPlace->setEnabled(false);
  Body()->addWidget(inPlace);
}

// Reads the field with the document's decimal separator; nullopt means the text is no number.
std::optional<wirko::ExactDecimal> ArithmeticDialog::Operand() const {
  return wirko::ParseExactDecimal(operand->text().trimmed().toStdString(), DocumentDecimalSeparator());
}

// Options whose control is not in use keep the value they came with: the operand for Negate, the
// decimals when rounding is off.
void ArithmeticDialog::Adjust(wirko::ColumnArithmeticOptions& options) const {
  if (options.operation != wirko::ColumnOperation::Negate)
    if (std::optional<wirko::ExactDecimal> value = Operand()) options.operand = *value;
  if (rounded->isChecked()) options.decimals = decimals->value();
  // 0 lies outside the box's range of 1 to 100 and so can mean that the result replaces the number
  // in the column. A box showing 2 gives 2 when ticked and 0 when not.
  options.resultColumn = inserted->isChecked() ? resultColumn->value() : 0;
}

bool ArithmeticDialog::Confirm() {
  // Negate passes whatever the disabled field holds, since the user could not correct it there.
  if (negate->isChecked() || Operand()) return true;
  Prompts().Notice(this, QStringLiteral("Liczba: \"%1\" nie jest liczbą (separator dziesiętny \"%2\")")
                             .arg(operand->text(), QChar::fromLatin1(DocumentDecimalSeparator())));
  // The faulty text is selected, so typing replaces it.
  operand->setFocus();
  operand->selectAll();
  return false;
}

namespace {
const LineToolCommand<ArithmeticDialog> kArithmetic("Dzialania", wirko::ColumnArithmeticLineInto,
                                                    ToolScope::SelectedLines);
}  // namespace
