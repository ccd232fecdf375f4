#pragma once
// "Numeracja punktów": new point numbers in a column, running from a first
// number or taken from a file of old and new numbers. Created once for the
// whole run, so its fields keep what was last typed. OK refuses a first
// number that cannot start a numbering and a file that cannot be read or
// holds a faulty line, naming the field; the map read there is the one the
// run uses.
#include <QLineEdit>

#include "base/optiondialog.h"
#include "core/columns/renumber.h"

class EditorWindow;

class RenumberDialog : public OptionDialog<wirko::RenumberOptions> {
  Q_OBJECT
 public:
  explicit RenumberDialog(QWidget* parent = nullptr);

  // The map of the last OK with "Według pliku:", or none for a numbering.
  const wirko::RenumberMap* Map() const { return byMap->isChecked() ? &map_ : nullptr; }

  QSpinBox* column = nullptr;         // "Kolumna:"
  QRadioButton* bySequence = nullptr; // "Kolejno od:"
  QLineEdit* start = nullptr;
  QSpinBox* step = nullptr;           // "co:"
  QRadioButton* byMap = nullptr;      // "Według pliku:"
  QLineEdit* mapFile = nullptr;
  QPushButton* chooseMapFile = nullptr;

 protected:
  bool Confirm() override;
  void Adjust(wirko::RenumberOptions& options) const override;

 private:
  void ChooseMapFile();

  wirko::RenumberMap map_;
};

// Field N of the selected lines (of every line without a selection) gets
// the numbers of `options` from the top, or its new number from `map`, as
// one change of the document.
void RenumberLines(EditorWindow* editor, const wirko::RenumberOptions& options, const wirko::RenumberMap* map);
