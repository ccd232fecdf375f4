#pragma once
// "Transformacja między układami": the coordinate transformation dialog. One
// instance lives for the whole run, so its choices keep their values between
// showings. "Transformuj" accepts it; the pass then runs with Options() when
// SystemsChosen(). Its controls stand at fixed places, so it is no
// OptionDialog, but it offers a line tool's command what one offers
// (app/linetoolcommand.h).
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

class TransformDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TransformDialog(QWidget* parent = nullptr);

  using ToolOptions = wirko::TransformOptions;
  // The options the next pass would use (codes are 0 while nothing was chosen).
  wirko::TransformOptions Options() const;
  // Both systems are chosen ("Transformuj" without them only tells so).
  bool SystemsChosen() const;
  bool ReadyToRun() const { return SystemsChosen(); }
  // Numbers of a transformation are read and written with the period, and
  // the period stays the documents' separator for the rest of the run.
  void AfterRun(const wirko::TransformOptions& options);

  QLabel* InputSystemLabel = nullptr;
  QComboBox* InputSystem = nullptr;  // input system
  QLabel* OutputSystemLabel = nullptr;
  QComboBox* OutputSystem = nullptr;  // output system
  QGroupBox* CorrectionGroup = nullptr;
  QRadioButton* CorrectionChoices[3] = {};
  QFrame* Divider = nullptr;
  QLabel* InputHeading = nullptr;
  QLabel* InputXLabel = nullptr;
  QSpinBox* InputXColumn = nullptr;  // X input column
  QLabel* InputYLabel = nullptr;
  QLabel* InputYColumn = nullptr;       // Y input column
  QLabel* ResultHeading = nullptr;
  QLabel* ResultXLabel = nullptr;
  QSpinBox* ResultXColumn = nullptr;  // result column
  QLabel* ResultYLabel = nullptr;
  QLabel* ResultYColumn = nullptr;      // second result column
  QPushButton* TransformButton = nullptr; // "Transformuj"
  QPushButton* CancelButton = nullptr; // "Anuluj"

 private:
  void SystemChosen(QComboBox* changed);
  void SystemTyped(QComboBox* combo, const QString& text);
  void CorrectionChosen(int item);
  void TransformClicked();

  QButtonGroup* radioButtons_ = nullptr;
  int inputCode_ = 0;
  int outputCode_ = 0;
  wirko::CorrectionOption option_ = wirko::CorrectionPolynomial;
};
