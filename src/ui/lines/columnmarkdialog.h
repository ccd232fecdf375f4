#pragma once
// The column the marking tools compare when they look for duplicate and
// single point numbers. One dialog for both commands, created once for the
// whole run, so the column stays as last chosen.
#include "base/optiondialog.h"

struct ColumnMarkOptions {
  int column = 1;  // the field compared, 1-based
};

class ColumnMarkDialog : public OptionDialog<ColumnMarkOptions> {
  Q_OBJECT
 public:
  explicit ColumnMarkDialog(QWidget* parent = nullptr);

  QSpinBox* column = nullptr;  // "Porównaj kolumnę:"
};
