#pragma once
// "Wstaw godła": the map sheet dialog. Created once for the whole run: it
// shows the settings of the last run each time it opens and keeps the new
// ones on OK ("Anuluj" drops the changes).
#include "base/optiondialog.h"
#include "core/columns/map_sheets.h"

class SheetDialog : public OptionDialog<wirko::SheetOptions> {
  Q_OBJECT
 public:
  explicit SheetDialog(QWidget* parent = nullptr);

  // A run in a 2000 zone reads with the period, and the period stays the
  // documents' separator.
  void AfterRun(const wirko::SheetOptions& options) override;

  QSpinBox* SpinX = nullptr;        // X column
  QLabel* LabelY = nullptr;         // Y column: X column + 1
  QSpinBox* SpinWynik = nullptr;    // result column
  QComboBox* ComboUklad = nullptr;  // the 14 schemes
  QComboBox* ComboSkala = nullptr;  // the 8 scales

 private:
  // The 2000 zones go down to 1:10000 only, the register numbers are of
  // 1:10000 sheets.
  void ApplyScaleRule();
};
