#pragma once
// "Uporządkuj kolumny": the column arrangement dialog. Created once for the
// whole run, so its controls keep the values last used; OK accepts them.
#include "base/optiondialog.h"
#include "core/rearrange/arrange_columns.h"

class QToolButton;

class ArrangeColumnsDialog : public OptionDialog<wirko::ArrangeOptions> {
  Q_OBJECT
 public:
  explicit ArrangeColumnsDialog(QWidget* parent = nullptr);

  QRadioButton* byTabs = nullptr;    // "Tabulacją"
  QRadioButton* bySpaces = nullptr;  // "Spacją"
  QLabel* widthLabel = nullptr;
  QSpinBox* widthSpin = nullptr;
  QToolButton* alignLeft = nullptr;   // "Wyrównaj do lewej"
  QToolButton* alignRight = nullptr;  // "Wyrównaj do prawej"
  QCheckBox* allColumns = nullptr;    // "Porządkuj wszystkie kolumny"
  QLabel* countLabel = nullptr;
  QSpinBox* countSpin = nullptr;

 protected:
  // The count is 0 while every column is arranged; the alignment is a pair
  // of toggle buttons.
  void Adjust(wirko::ArrangeOptions& options) const override;

 private:
  void UpdateEnabled();
};
