#pragma once
// The two "Uwaga!" question windows, answered "Tak" or "Nie" and created anew
// for every question: TUwagaTAB asks whether to turn the tabulators of a just
// loaded file into spaces; TUwaga asks a question given as text.
#include <QDialog>

class QLabel;
class QPushButton;

// The common frame: caption "Uwaga!", no title-bar buttons, the buttons
// "Tak" (accepts) and "Nie" (rejects) under the content.
class QuestionWindow : public QDialog {
  Q_OBJECT
 public:
  QPushButton* yesButton = nullptr;
  QPushButton* noButton = nullptr;

 protected:
  explicit QuestionWindow(QWidget* parent);
  void FinishLayout(QLayout* content);
};

class TUwagaTAB : public QuestionWindow {
  Q_OBJECT
 public:
  // Shown centred on `centreOn` (the main window).
  explicit TUwagaTAB(QWidget* centreOn);
  static const QStringList& Lines();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* centreOn_;
};

class TUwaga : public QuestionWindow {
  Q_OBJECT
 public:
  // Every carriage return of the text starts a new line.
  explicit TUwaga(const QString& question, QWidget* parent = nullptr);
  QLabel* text = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

// Shows a new window modally; true when "Tak" was pressed.
bool AskTabConversion(QWidget* mainWindow);
bool AskQuestion(const QString& question, QWidget* parent = nullptr);
