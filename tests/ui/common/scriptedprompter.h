#pragma once
// A Prompter for tests: records every question, notice and input box and
// answers them from queues the test fills beforehand.
#include <QQueue>
#include <QStringList>
#include <functional>

#include "base/prompter.h"

class ScriptedPrompter : public Prompter {
 public:
  ScriptedPrompter();   // installs itself
  ~ScriptedPrompter() override;  // restores the platform's prompter

  // Answers, consumed in order. An unanswered Ask returns the last of its
  // buttons among No/Cancel; an unanswered Input is cancelled; an unanswered
  // file dialog is cancelled.
  QQueue<QMessageBox::StandardButton> answers;
  QQueue<QString> inputs;  // a null QString cancels the input box
  QQueue<QStringList> openFiles;
  QQueue<QString> saveFiles;
  // Answers to the "Uwaga!" windows, true for "Tak"; unanswered ones get "Nie".
  QQueue<bool> attentionAnswers;
  // Answers to the print dialog: each sets the choices on the dialog's
  // printer and returns whether to print. An unanswered print dialog is
  // really shown (Qt's own dialog, on Linux only).
  QQueue<std::function<bool(QPrintDialog&)>> printDialogs;

  // What was shown: every text of Notice/Ask/Input prompt, in order.
  QStringList shown;
  QStringList captions;
  // The window each Notice/Ask/Input/"Uwaga!" window was raised from.
  QList<QWidget*> raisedFrom;
  // The "Uwaga!" windows asked, in order: the question's text, or
  // kTabConversion for the tabulator question after loading.
  QStringList attentions;
  static const QString kTabConversion;

  void Notice(QWidget* parent, const QString& text, const QString& caption, Kind kind) override;
  QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                  QMessageBox::StandardButtons buttons, const QString& caption,
                                  Kind kind) override;
  bool Input(QWidget* parent, const QString& caption, const QString& prompt,
             QString& value) override;
  bool AskTabConversion(QWidget* centreOn) override;
  bool AskAttention(QWidget* parent, const QString& text) override;
  QStringList OpenFileNames(QWidget* parent, const QString& startDir) override;
  QString SaveFileName(QWidget* parent, const QString& startDir) override;
  bool RunPrintDialog(QPrintDialog& dialog) override;
};
