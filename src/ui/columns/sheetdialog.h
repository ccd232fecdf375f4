#pragma once
// "Wstaw godła": the map sheet dialog. Created once for the whole run: it
// shows the settings of the last run each time it opens and keeps the new
// ones on OK (Anuluj drops the changes).
#include <QDialog>

#include "core/columns/map_sheets.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class SheetDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SheetDialog(QWidget* parent = nullptr);

  // The settings of the last run accepted with OK (the defaults at first);
  // the caller fills in the decimal separator.
  const wirko::SheetOptions& Options() const { return options_; }

  int SchemeCode() const;
  int Scale() const;

  QSpinBox* SpinX = nullptr;        // X column
  QLabel* LabelY = nullptr;         // Y column: X column + 1
  QSpinBox* SpinWynik = nullptr;    // result column
  QComboBox* ComboUklad = nullptr;  // the 14 schemes
  QComboBox* ComboSkala = nullptr;  // the 8 scales
  QPushButton* BitBtnOK = nullptr;
  QPushButton* BitBtnAnuluj = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void LoadOptions();
  void StoreOptions();
  void ApplyScaleRule();
  void UpdateYLabel();

  wirko::SheetOptions options_;
};
