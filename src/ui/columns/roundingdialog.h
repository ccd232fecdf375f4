#pragma once
// "Zaokrąglij": the rounding dialog. Created once for the whole run, so its
// controls keep the values last used.
#include "base/optiondialog.h"
#include "core/columns/rounding.h"

class RoundingDialog : public OptionDialog<wirko::RoundOptions> {
  Q_OBJECT
 public:
  explicit RoundingDialog(QWidget* parent = nullptr);

  QSpinBox* SourceColumn = nullptr;  // source column s
  QSpinBox* ResultColumn = nullptr;  // result column r
  QSpinBox* Decimals = nullptr;      // decimals d
};
