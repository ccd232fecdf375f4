#pragma once
// "Szukaj..." and "Zastąp...": small modeless windows above the main window
// that search (and replace) in their target editor. Each lives until it is
// closed; closing destroys it, so the next one opens with empty fields,
// unchecked boxes and the direction "Do dołu". With no target (none set, or
// its window closed) the buttons do nothing.
#include <QDialog>
#include <QPointer>

#include "search/searchflow.h"
#include "search/searchtarget.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The check boxes and the direction group both dialogs share.
struct SearchOptionControls {
  QCheckBox* matchCase = nullptr;      // "Uwzględniaj wielkość liter"
  QCheckBox* wholeWords = nullptr;     // "Tylko całe wyrazy"
  QCheckBox* selectionOnly = nullptr;  // "Tylko zaznaczenie"
  QGroupBox* direction = nullptr;      // `kierunek`, "Kierunek szukania"
  QRadioButton* up = nullptr;          // "Do góry"
  QRadioButton* down = nullptr;        // "Do dołu", chosen at first
};

class SearchDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SearchDialog(QWidget* parent = nullptr);

  // The search follows the active editor window: call this whenever another
  // one becomes active. nullptr leaves the dialog without a target.
  void SetTarget(SearchTarget* target);
  SearchTarget* Target() const { return target_; }
  SearchRequest Request() const;

  QLineEdit* searchText = nullptr;   // `Edit1`; Enter runs Find
  QPushButton* findButton = nullptr;    // `Button1` "Szukaj"
  QPushButton* cancelButton = nullptr;  // `Button2` "Anuluj"
  SearchOptionControls options;

 public slots:
  void Find();

 signals:
  // A search ran with these options (find next and previous repeat it).
  void Searched(const SearchRequest& request);

 private:
  QPointer<SearchTarget> target_;
};

class ReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  // The dialog keeps the target it was opened with while that window is
  // open; once it has closed, the next "Zastąp" command gives it another.
  explicit ReplaceDialog(SearchTarget* target, QWidget* parent = nullptr);

  // Takes `target` only when the window it was opened for has closed.
  void TakeTargetIfClosed(SearchTarget* target);
  SearchTarget* Target() const { return target_; }
  SearchRequest Request() const;

  QLineEdit* searchText = nullptr;       // `Edit1` "Tekst szukany:"
  QLineEdit* replacementText = nullptr;  // `Edit2` "Tekst do zastąpienia:"
  QPushButton* findButton = nullptr;        // "Szukaj"
  QPushButton* replaceButton = nullptr;     // "Zastąp"
  QPushButton* nextButton = nullptr;        // "Dalej", the same as "Szukaj"
  QPushButton* replaceAllButton = nullptr;  // "Zastąp wszystko"
  QPushButton* cancelButton = nullptr;      // "Anuluj"
  SearchOptionControls options;

 public slots:
  void Find();
  void Replace();
  void ReplaceAll();

 signals:
  // A search ran with these options ("Szukaj", "Dalej", "Zastąp").
  void Searched(const SearchRequest& request);

 private:
  QPointer<SearchTarget> target_;
};
