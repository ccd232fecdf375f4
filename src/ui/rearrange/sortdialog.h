#pragma once
// "Sortowanie": the sort dialog. Created once for the whole run, so its
// settings stay as last used. "Sortuj" hands the settings to the sort set
// with SetSortRunner and closes the dialog only when the sort succeeded;
// "Anuluj" and the close box leave the document alone.
//
// Up to three columns may be chosen as keys ("Według kolumn"): the lines are
// then ordered by the first, ties by the next, and "Kolejność" and "Sortuj
// jak:" do not apply (they are disabled); with no column chosen the sort is
// the plain one.
#include <functional>

#include "base/optiondialog.h"
#include "core/rearrange/sort_lines.h"

class QGroupBox;

class SortDialog : public OptionDialog<wirko::SortOptions> {
  Q_OBJECT
 public:
  explicit SortDialog(QWidget* parent = nullptr);

  // Runs the sort (Options() has no line range: that is the selection's);
  // returns false when it failed (it has told the user why), which keeps the
  // dialog open.
  using SortRunner = std::function<bool(const wirko::SortOptions&)>;
  void SetSortRunner(SortRunner runner) { runner_ = std::move(runner); }

  QRadioButton* ascending = nullptr;   // "Rosnąco"
  QRadioButton* descending = nullptr;  // "Malejąco"
  QRadioButton* asTexts = nullptr;     // "Teksty"
  QRadioButton* asNumbers = nullptr;   // "Liczby"
  QCheckBox* removeDuplicates = nullptr;

  // One key of the sort by columns: its column (0, "brak": no key), how the
  // field compares and the direction.
  struct KeyRow {
    QSpinBox* column = nullptr;
    QComboBox* kind = nullptr;       // "tekst", "liczba", "numer punktu"
    QComboBox* direction = nullptr;  // "rosnąco", "malejąco"
  };
  static constexpr int kKeyRows = 3;
  KeyRow keys[kKeyRows];
  QGroupBox* keyGroup = nullptr;  // "Według kolumn"

 protected:
  bool Confirm() override { return !runner_ || runner_(Options()); }
  void Adjust(wirko::SortOptions& options) const override;

 private:
  // The plain sort's choices apply only without a key.
  void FollowKeys();

  QGroupBox* orderGroup_ = nullptr;
  QGroupBox* kindGroup_ = nullptr;
  SortRunner runner_;
};
