#pragma once
// "Wypełnij blok": the block fill dialog, created anew for every use. Typing
// into the text field chooses "Tekstem:", typing into "Od:" or "Co:" chooses
// "Liczbami". OK with numbers that are not whole numbers says so and keeps
// the dialog open.
#include <string>
#include <vector>

#include "base/optiondialog.h"

class QLineEdit;

// Its choice is no options struct of a tool (the fill lines depend on the
// block), so it has the base's frame without bound fields.
class BlockFillDialog : public OptionDialogBase {
  Q_OBJECT
 public:
  explicit BlockFillDialog(QWidget* parent = nullptr);

  // After OK: the n fill lines (Windows-1250) and whether they replace the
  // block's content.
  std::vector<std::string> FillLines(int n) const;
  bool ReplaceContent() const;

  QRadioButton* withText = nullptr;     // "Tekstem:"
  QLineEdit* textField = nullptr;
  QRadioButton* withNumbers = nullptr;  // "Liczbami"
  QLineEdit* startField = nullptr;      // "Od:"
  QLineEdit* stepField = nullptr;       // "Co:"
  QCheckBox* removeContent = nullptr;   // "Usuń zawartość bloku"

 protected:
  bool Confirm() override;
};
