#pragma once
// "SSMMSS - Dziesiętne": the angle notation dialog. Created once for the
// whole run, so its controls keep the values last used.
#include <QDialog>

#include "core/columns/angle_notation.h"

class QLabel;
class QRadioButton;
class QSpinBox;
class QPushButton;

class AngleNotationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AngleNotationDialog(QWidget* parent = nullptr);

  // The direction and columns of the controls; the caller fills in the
  // decimal separator.
  wirko::AngleNotationOptions Options() const;

  QRadioButton* DoSSMMSS = nullptr;     // "Dziesiętne -> SSMMSS"
  QRadioButton* DoDziesietne = nullptr; // "SSMMSS - > Dziesiętne"
  QSpinBox* SpinDziesietne = nullptr;   // d
  QSpinBox* SpinStopnie = nullptr;      // c
  QLabel* LabelMinuty = nullptr;        // c + 1
  QLabel* LabelSekundy = nullptr;       // c + 2
  QPushButton* BitBtnOK = nullptr;
  QPushButton* BitBtnAnuluj = nullptr;

 private:
  void UpdateColumnLabels();
};
