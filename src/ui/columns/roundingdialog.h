#pragma once
// "Zaokrąglij": the rounding dialog. Created once for the whole run, so its
// controls keep the values last used.
#include <QDialog>

#include "core/columns/rounding.h"

class QPushButton;
class QSpinBox;

class RoundingDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RoundingDialog(QWidget* parent = nullptr);

  wirko::RoundOptions Options() const;

  QSpinBox* SourceColumn = nullptr;  // source column s
  QSpinBox* ResultColumn = nullptr;  // result column r
  QSpinBox* Decimals = nullptr;  // decimals d
  QPushButton* BitBtnOK = nullptr;
  QPushButton* BitBtnAnuluj = nullptr;
};
