#pragma once
// "Wypełnij blok": the block fill dialog, created anew for every use. Typing
// into the text field chooses "Tekstem:", typing into "Od:" or "Co:" chooses
// "Liczbami". OK with numbers that are not whole numbers says so and keeps
// the dialog open.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class BlockFillDialog : public QDialog {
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
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void Confirm();
};
