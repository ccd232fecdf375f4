#pragma once
// "SSMMSS - Dziesiętne": the angle notation dialog. Created once for the
// whole run, so its controls keep the values last used.
#include "base/optiondialog.h"
#include "core/columns/angle_notation.h"

class AngleNotationDialog : public OptionDialog<wirko::AngleNotationOptions> {
  Q_OBJECT
 public:
  explicit AngleNotationDialog(QWidget* parent = nullptr);

  QRadioButton* DoSSMMSS = nullptr;     // "Dziesiętne -> SSMMSS"
  QRadioButton* DoDziesietne = nullptr; // "SSMMSS - > Dziesiętne"
  QSpinBox* SpinDziesietne = nullptr;   // d
  QSpinBox* SpinStopnie = nullptr;      // c
  QLabel* LabelMinuty = nullptr;        // c + 1
  QLabel* LabelSekundy = nullptr;       // c + 2
};
