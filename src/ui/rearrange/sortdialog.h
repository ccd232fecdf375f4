#pragma once
// "Sortowanie": the sort dialog. Created once for the whole run, so its
// settings stay as last used. "Sortuj" hands the settings to the sort set
// with SetSortRunner and closes the dialog only when the sort succeeded;
// "Anuluj" and the close box leave the document alone.
#include <functional>

#include "base/optiondialog.h"
#include "core/rearrange/sort_lines.h"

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

 protected:
  bool Confirm() override { return !runner_ || runner_(Options()); }

 private:
  SortRunner runner_;
};
