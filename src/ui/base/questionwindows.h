#pragma once
// The two "Uwaga!" question windows, answered "Tak" or "Nie" and created anew
// for every question: TabConversionQuestion asks whether to turn the
// tabulators of a just loaded file into spaces; QuestionWindow asks a
// question given as text. The program shows them through Prompts().
#include <QDialog>

class QLabel;
class QPushButton;

// The common frame: caption "Uwaga!", no title-bar buttons, the buttons
// "Tak" (accepts) and "Nie" (rejects) under the content.
class YesNoWindow : public QDialog {
  Q_OBJECT
 public:
  QPushButton* yesButton = nullptr;
  QPushButton* noButton = nullptr;

 protected:
  explicit YesNoWindow(QWidget* parent);
  void FinishLayout(QLayout* content);
};

class TabConversionQuestion : public YesNoWindow {
  Q_OBJECT
 public:
  // Shown centred on `centreOn` (the main window).
  explicit TabConversionQuestion(QWidget* centreOn);
  static const QStringList& Lines();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* centreOn_;
};

class QuestionWindow : public YesNoWindow {
  Q_OBJECT
 public:
  // Every carriage return of the text starts a new line.
  explicit QuestionWindow(const QString& question, QWidget* parent = nullptr);
  QLabel* text = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};
