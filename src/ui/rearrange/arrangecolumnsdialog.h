#pragma once
// "Uporządkuj kolumny": the column arrangement dialog. Created once for the
// whole run, so its controls keep the values last used; OK accepts them.
#include <QDialog>

#include "core/rearrange/arrange_columns.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

class ArrangeColumnsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ArrangeColumnsDialog(QWidget* parent = nullptr);

  wirko::ArrangeOptions Options() const;

  QRadioButton* byTabs = nullptr;    // "Tabulacją"
  QRadioButton* bySpaces = nullptr;  // "Spacją"
  QLabel* widthLabel = nullptr;
  QSpinBox* widthSpin = nullptr;
  QToolButton* alignLeft = nullptr;   // "Wyrównaj do lewej"
  QToolButton* alignRight = nullptr;  // "Wyrównaj do prawej"
  QCheckBox* allColumns = nullptr;    // "Porządkuj wszystkie kolumny"
  QLabel* countLabel = nullptr;
  QSpinBox* countSpin = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void UpdateEnabled();
};
