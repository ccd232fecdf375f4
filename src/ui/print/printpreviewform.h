#pragma once
// "Podgląd wydruku": the print preview, one page at a time, with page
// navigation, three scale modes and printing of all pages. Created once for
// the whole run; the scale chosen last stays for the next showing.
//
// Only the page on screen and its neighbours are rendered, so a document of
// thousands of pages opens at once.
#include <QDialog>
#include <QSet>

class DocumentPrint;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QsciScintillaBase;

class PrintPreviewForm : public QDialog {
  Q_OBJECT
 public:
  explicit PrintPreviewForm(QWidget* parent = nullptr);

  // The command "Podgląd wydruku": the component takes the editor's
  // document, the preview shows it from page 1, then the window runs
  // modally; once it closes the component lets go of the document.
  void ShowPreview(DocumentPrint& print, QsciScintillaBase* editor, int fontSize);
  // The same without running the window, for whoever shows it otherwise.
  void Prepare(DocumentPrint& print, QsciScintillaBase* editor, int fontSize);

  int CurrentPage() const;
  int PageCount() const;
  // The preview's scale in percent of the page's real size.
  int ScalePercent() const;

  QPushButton* firstButton = nullptr;
  QPushButton* previousButton = nullptr;
  QLabel* pageLabel = nullptr;  // "n z m"
  QPushButton* nextButton = nullptr;
  QPushButton* lastButton = nullptr;
  QRadioButton* zoomRadio = nullptr;
  QSpinBox* zoomSpin = nullptr;
  QRadioButton* wholePageRadio = nullptr;
  QRadioButton* pageWidthRadio = nullptr;
  QPushButton* printButton = nullptr;
  QPrintPreviewWidget* preview = nullptr;

 private:
  void GoToPage(int page);
  void Refresh();
  void ApplyScaleMode();
  void PaintPreview(QPrinter* printer);
  void ShowPageLabel();
  // Out of memory while laying out or painting: the preview closes and,
  // once closed, says so.
  void GiveUpForLackOfMemory();

  QVBoxLayout* layout_ = nullptr;
  DocumentPrint* print_ = nullptr;
  int pageCount_ = 0;
  int shownPage_ = 1;       // the page the preview shows (and renders)
  QSet<int> renderedPages_;  // pages drawn in the preview's last layout
  bool outOfMemory_ = false;
  bool refreshing_ = false;  // the preview is being laid out or moved by us
};
