#pragma once
// "Wstaw godła": the map sheet dialog. It shows the settings of the job object
// each time it opens and stores them back on OK.
#include <QDialog>

#include "core/columns/map_sheets.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TFormWstawGodla : public QDialog {
  Q_OBJECT
 public:
  TFormWstawGodla(wirko::TWstawGodla& job, QWidget* parent = nullptr);

  // Fills the controls from the job object / stores them into it.
  void LoadFromJob();
  void StoreIntoJob() const;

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
  void ApplyScaleRule();
  void UpdateYLabel();

  wirko::TWstawGodla& job_;
};
