#pragma once
// The check window of package file validation: checks the active editor
// window's document line by line against one file kind, stops at the first
// faulty line, marks it and explains the fault.
#include <QDialog>
#include <QPointer>

#include "core/package/validation.h"

class QLabel;
class QPushButton;
class EditorWindow;
class ToolHost;

class ValidationWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ValidationWindow(ToolHost& host);

  // Shows the window for a kind; no check runs yet.
  void OpenFor(wirko::CheckKind kind);
  wirko::CheckKind Kind() const { return kind_; }
  QString FaultText() const;

  // The three buttons.
  void CheckFile();  // "Sprawdź plik": from line 1, earlier markers removed
  void Skip();       // "Pomiń": from the line after the caret
  void Cancel();     // "Anuluj"

  QLabel* KindHeading = nullptr;       // "Sprawdź poprawność pliku typu:"
  QLabel* LabelTyp = nullptr;     // the kind word
  QLabel* LabelBlad = nullptr;    // the fault text
  QPushButton* BtnSprawdz = nullptr;
  QPushButton* BtnPomin = nullptr;
  QPushButton* BtnAnuluj = nullptr;

 private:
  // Checks from the caret's line of the editor window on.
  void RunCheck(EditorWindow* editor);

  ToolHost& host_;
  wirko::CheckKind kind_ = wirko::CheckKind::Angles;
};

// The check window of the run (created with the main window's actions).
ValidationWindow* SprForm();
