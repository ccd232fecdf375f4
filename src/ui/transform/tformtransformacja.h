#pragma once
// "Transformacja między układami": the coordinate transformation dialog. One
// instance lives for the whole run, so its choices keep their values between
// showings. "Transformuj" rewrites every line of the active document.
#include <QDialog>

#include "core/transform/transformpass.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class MainWindow;

class TFormTransformacja : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTransformacja(MainWindow* main);

  // The options the next pass would use (codes are 0 while nothing was chosen).
  wirko::TransformOptions Options() const;

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // input system
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // output system
  QGroupBox* RadioGroup1 = nullptr;
  QRadioButton* RadioItems[3] = {};
  QFrame* Bevel1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;  // X input column
  QLabel* Label5 = nullptr;
  QLabel* Label9 = nullptr;       // Y input column
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QSpinBox* SpinEdit3 = nullptr;  // result column
  QLabel* Label8 = nullptr;
  QLabel* Label10 = nullptr;      // second result column
  QPushButton* BitBtn1 = nullptr; // "Transformuj"
  QPushButton* BitBtn3 = nullptr; // "Anuluj"

 private:
  void ComboBoxChange(QComboBox* changed);
  void ComboBoxTyped(QComboBox* combo, const QString& text);
  void RadioGroup1Click(int item);
  void BitBtn1Click();

  MainWindow* main_;
  QButtonGroup* radioButtons_ = nullptr;
  int inputCode_ = 0;
  int outputCode_ = 0;
  wirko::CorrectionOption option_ = wirko::CorrectionPolynomial;
};
