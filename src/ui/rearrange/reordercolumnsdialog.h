#pragma once
// "Kolumny": reordering, copying and deleting columns. Created once for the
// whole run, so its fields keep what was last typed. OK refuses a list of
// columns or a separator that cannot be used, naming the field.
#include <QLineEdit>

#include "base/optiondialog.h"
#include "core/rearrange/reorder_columns.h"

class ReorderColumnsDialog : public OptionDialog<wirko::ReorderColumnsOptions> {
  Q_OBJECT
 public:
  explicit ReorderColumnsDialog(QWidget* parent = nullptr);

  QLineEdit* columnList = nullptr;       // "Kolumny:", e.g. 1,3,2,4-
  QRadioButton* bySpace = nullptr;       // "spacją"
  QRadioButton* byTab = nullptr;         // "tabulatorem"
  QRadioButton* byCharacter = nullptr;   // "znakiem:"
  QLineEdit* separatorCharacter = nullptr;

 protected:
  bool Confirm() override;
  void Adjust(wirko::ReorderColumnsOptions& options) const override;
};
