/*
 * Stands in for the program's dialogs: message, input and attention calls log what would have been
 * shown, and each kind of dialog takes the oldest entry of its queue. With nothing queued the call
 * declines at once, except that the print dialog really runs.
 */
#include "scriptedprompter.h"

#include <QPrintDialog>

const QString ScriptedPrompter::kTabConversion = QStringLiteral("tabs");

ScriptedPrompter::ScriptedPrompter() { SetPrompter(this); }
// Uninstalls whichever prompter is current, so two of these must not overlap in lifetime.
ScriptedPrompter::~ScriptedPrompter() { SetPrompter(nullptr); }

void ScriptedPrompter::Notice(QWidget* parent, const QString& text, const QString& caption, Kind) {
  raisedFrom << parent;
  shown << text;
  captions << caption;
}

QMessageBox::StandardButton ScriptedPrompter::Ask(QWidget* parent, const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  const QString& caption, Kind) {
  raisedFrom << parent;
  shown << text;
  captions << caption;
  // A queued answer is returned even if it is not among the buttons offered.
  if (!answers.isEmpty()) return answers.dequeue();
  // With nothing queued, Yes|No|Cancel gives Cancel, Yes|No gives No and Ok alone gives NoButton.
  if (buttons & QMessageBox::Cancel) return QMessageBox::Cancel;
  if (buttons & QMessageBox::No) return QMessageBox::No;
  return QMessageBox::NoButton;
}

bool ScriptedPrompter::Input(QWidget* parent, const QString& caption, const QString& prompt,
                             QString& value) {
  raisedFrom << parent;
  shown << prompt;
  captions << caption;
  if (inputs.isEmpty()) return false;
  QString answer = inputs.dequeue();
  // A null entry is used up and leaves value untouched; an empty but non-null one is accepted.
  if (answer.isNull()) return false;
  value = answer;
  return true;
}

bool ScriptedPrompter::AskTabConversion(QWidget*) {
  // The parent is not logged here, so raisedFrom and attentions can differ in length.
  attentions << kTabConversion;
  return !attentionAnswers.isEmpty() && attentionAnswers.dequeue();
}

bool ScriptedPrompter::AskAttention(QWidget* parent, const QString& text) {
  raisedFrom << parent;
  attentions << text;
  return !attentionAnswers.isEmpty() && attentionAnswers.dequeue();
}

QStringList ScriptedPrompter::OpenFileNames(QWidget*, const QString&) {
  return openFiles.isEmpty() ? QStringList() : openFiles.dequeue();
}

QString ScriptedPrompter::SaveFileName(QWidget*, const QString&) {
  return saveFiles.isEmpty() ? QString() : saveFiles.dequeue();
}

bool ScriptedPrompter::RunPrintDialog(QPrintDialog& dialog) {
  if (!printDialogs.isEmpty()) return printDialogs.dequeue()(dialog);
  return dialog.exec() == QDialog::Accepted;
}
