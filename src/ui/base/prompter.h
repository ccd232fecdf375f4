#pragma once
// Every question, notice, input box and file dialog of the program goes
// through the current Prompter, so that tests can answer them by script.
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QPrintDialog;
class QWidget;

class Prompter {
 public:
  enum class Kind { Information, Warning, Error, Question };
  virtual ~Prompter() = default;

  // A plain notice with an OK button.
  virtual void Notice(QWidget* parent, const QString& text, const QString& caption = QString(),
                      Kind kind = Kind::Information) = 0;

  // A question with the given buttons; returns the button pressed
  // (Cancel/No/Escape as the platform maps a closed box).
  virtual QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          const QString& caption = QString(),
                                          Kind kind = Kind::Warning) = 0;

  // A one-line input box; false when cancelled. `value` holds the initial
  // text and receives the answer.
  virtual bool Input(QWidget* parent, const QString& caption, const QString& prompt,
                     QString& value) = 0;

  // The "Uwaga!" window asking whether to turn the tabulators of a just
  // loaded file into spaces, centred on `centreOn`; true for "Tak".
  virtual bool AskTabConversion(QWidget* centreOn) = 0;

  // The "Uwaga!" window with a question given as text, each carriage return
  // starting a new line; true for "Tak".
  virtual bool AskAttention(QWidget* parent, const QString& text) = 0;

  // File dialogs; empty result when cancelled.
  virtual QStringList OpenFileNames(QWidget* parent, const QString& startDir) = 0;
  virtual QString SaveFileName(QWidget* parent, const QString& startDir) = 0;
  // The print dialog, set up by the caller, which reads the choices from its
  // printer afterwards; true when the user prints. Qt's dialog on Linux, the
  // system's own on Windows.
  virtual bool RunPrintDialog(QPrintDialog& dialog) = 0;
};

// The prompter in use; the platform's dialogs unless a test installed its own.
Prompter& Prompts();
// Installs a prompter (not owned); nullptr restores the platform's one.
void SetPrompter(Prompter* prompter);

// Where text enters a document (typing, pasting, dropping, a replacement or
// fill text): a text holding a character Windows-1250 has no byte for is
// refused, since the file could not hold it. Tells the user which character
// it is, above `raiser`, and returns true; returns false for any other text.
bool RefuseTextOutsideCp1250(QWidget* raiser, const QString& text);

// The width a window needs for its whole caption: window managers draw it in
// bold beside the title bar's icon and buttons.
int WindowWidthForCaption(const QWidget& window, const QString& caption);
