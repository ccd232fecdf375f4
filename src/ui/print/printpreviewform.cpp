/*
 * Runs a print preview over a borrowed print component: Prepare hands it the document, builds a
 * preview widget on its printer and triggers the first layout. Refresh makes the widget ask for
 * its pages again, PaintPreview answers, and the page count and the set of drawn pages it leaves
 * behind steer the navigation. Moving to a page already drawn only scrolls, while another page
 * costs a new layout. A lack of memory met while painting or printing is kept in a flag, since it
 * must not travel through the widget, and is reported after the window has closed.
 */
#include "print/printpreviewform.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <new>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "print/documentprint.h"

PrintPreviewForm::PrintPreviewForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Podgląd wydruku"));
  resize(684, 471);
  setSizeGripEnabled(true);

  auto* panel = new QWidget(this);
  panel->setFixedHeight(41);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(4, 4, 4, 4);
  firstButton = new QPushButton(QStringLiteral("Pierwsza"), panel);
  previousButton = new QPushButton(QStringLiteral("<-Poprzednia"), panel);
  auto* pageCaption = new QLabel(QStringLiteral("Strona:"), panel);
  pageLabel = new QLabel(panel);
  nextButton = new QPushButton(QStringLiteral("Następna->"), panel);
  lastButton = new QPushButton(QStringLiteral("Ostatnia"), panel);
  zoomRadio = new QRadioButton(QStringLiteral("Zoom"), panel);
  zoomSpin = new QSpinBox(panel);
  zoomSpin->setRange(20, 1000);
  zoomSpin->setValue(100);
  wholePageRadio = new QRadioButton(QStringLiteral("Cała strona"), panel);
  pageWidthRadio = new QRadioButton(QStringLiteral("Szerokość strony"), panel);
  printButton = new QPushButton(QStringLiteral("Drukuj"), panel);
  for (QWidget* control : {static_cast<QWidget*>(firstButton), static_cast<QWidget*>(previousButton),
                           static_cast<QWidget*>(pageCaption), static_cast<QWidget*>(pageLabel),
                           static_cast<QWidget*>(nextButton), static_cast<QWidget*>(lastButton),
                           static_cast<QWidget*>(zoomRadio), static_cast<QWidget*>(zoomSpin),
                           static_cast<QWidget*>(wholePageRadio), static_cast<QWidget*>(pageWidthRadio),
                           static_cast<QWidget*>(printButton)})
    row->addWidget(control);
  row->addStretch();
  // None of the three is checked until the user picks one.
  auto* scaleModes = new QButtonGroup(this);
  for (QRadioButton* radio : {zoomRadio, wholePageRadio, pageWidthRadio}) scaleModes->addButton(radio);

  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(panel);

  connect(firstButton, &QPushButton::clicked, this, [this] { GoToPage(1); });
  connect(previousButton, &QPushButton::clicked, this, [this] { GoToPage(shownPage_ - 1); });
  connect(nextButton, &QPushButton::clicked, this, [this] { GoToPage(shownPage_ + 1); });
  connect(lastButton, &QPushButton::clicked, this, [this] { GoToPage(pageCount_); });
  for (QRadioButton* radio : {zoomRadio, wholePageRadio, pageWidthRadio})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ApplyScaleMode();
    });
  // Changing the number picks the Zoom mode. The constructor sets 100 before this connection
  // exists, so no mode gets checked at start.
  connect(zoomSpin, &QSpinBox::valueChanged, this, [this] {
    if (zoomRadio->isChecked())
      ApplyScaleMode();
    else
      zoomRadio->setChecked(true);  // applies the mode through its toggle
  });
  connect(printButton, &QPushButton::clicked, this, [this] {
    if (!print_) return;
    bool printed = false;
    try {
      // The page count comes from the last preview layout, so the printout covers the pages
      // counted there.
      printed = print_->Print(1, pageCount_);
    } catch (const std::bad_alloc&) {
      GiveUpForLackOfMemory();
      return;
    }
    if (!printed) ReportPrintFailure(this);
    Refresh();
  });
}

// The component is kept as a bare pointer and must outlive the showing. It is set before Refresh,
// because PaintPreview draws nothing without it.
void PrintPreviewForm::Prepare(DocumentPrint& print, QsciScintillaBase* editor, int fontSize) {
  print.TakeDocument(editor, fontSize);
  print_ = &print;
  // The preview belongs to the window's printer; a fresh one for each showing.
  delete preview;
  preview = new QPrintPreviewWidget(&print.Printer(), this);
  preview->setViewMode(QPrintPreviewWidget::SinglePageView);
  layout_->addWidget(preview, 1);
  connect(preview, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewForm::PaintPreview);
  connect(preview, &QPrintPreviewWidget::previewChanged, this, [this] {
    // The preview's own scrolling may bring another page up.
    if (refreshing_) return;
    // Scrolling from page 5 to 6 only changes the label, as 4, 5 and 6 are drawn; a jump to 8 lays
    // out again, drawing 7 to 9.
    const int page = preview->currentPage();
    if (page >= 1 && page != shownPage_) {
      shownPage_ = page;
      if (!renderedPages_.contains(page)) Refresh();
    }
    ShowPageLabel();
  });
  shownPage_ = 1;
  ApplyScaleMode();
  Refresh();
  // Without the blocker, showing the fitted scale here would check Zoom and undo the mode kept
  // from the last showing. A factor of 0.15 gives 15 percent and is shown as 20, the lowest value
  // the box takes.
  const QSignalBlocker quiet(zoomSpin);
  zoomSpin->setValue(std::clamp(ScalePercent(), zoomSpin->minimum(), zoomSpin->maximum()));
}

void PrintPreviewForm::ShowPreview(DocumentPrint& print, QsciScintillaBase* editor, int fontSize) {
  outOfMemory_ = false;
  try {
    Prepare(print, editor, fontSize);
  } catch (const std::bad_alloc&) {
    outOfMemory_ = true;
  }
  // The flag may be set although Prepare returned normally, because PaintPreview catches the
  // exception itself.
  if (!outOfMemory_) exec();
  // The window printed may close before the next showing.
  delete preview;
  preview = nullptr;
  print_ = nullptr;
  // Emptied along with the widget: GoToPage uses the preview without a null check when a page is
  // in this set.
  renderedPages_.clear();
  print.ReleaseDocument();
  if (outOfMemory_) ReportPrintOutOfMemory(parentWidget());
}

void PrintPreviewForm::GiveUpForLackOfMemory() {
  outOfMemory_ = true;
  // Closed once the preview's own painting has returned.
  QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

int PrintPreviewForm::CurrentPage() const { return shownPage_; }

int PrintPreviewForm::PageCount() const { return pageCount_; }

int PrintPreviewForm::ScalePercent() const {
  return preview ? static_cast<int>(std::lround(preview->zoomFactor() * 100)) : 100;
}

// With none of the three modes checked the last branch applies too, so the number in the box
// counts from the start: 150 gives a factor of 1.5.
void PrintPreviewForm::ApplyScaleMode() {
  if (!preview) return;
  if (wholePageRadio->isChecked()) {
    preview->setZoomMode(QPrintPreviewWidget::FitInView);
  } else if (pageWidthRadio->isChecked()) {
    preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
  } else {
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview->setZoomFactor(zoomSpin->value() / 100.0);
  }
}

void PrintPreviewForm::PaintPreview(QPrinter* printer) {
  // The set describes only the newest layout; pages left from an earlier one would be shown blank.
  renderedPages_.clear();
  if (!print_) return;
  QPainter painter(printer);
  // The preview paints from within its own code: out of memory must not
  // pass through it.
  try {
    pageCount_ = print_->PageCount();
    // The count may have shrunk since the last layout: page 9 of a document that now has 4 becomes
    // page 4.
    shownPage_ = std::clamp(shownPage_, 1, pageCount_);
    // Every page is passed through so that the preview has the full number of them, but only the
    // shown page and its direct neighbours get content. On page 1 that means pages 1 and 2.
    print_->PaintPages(painter, *printer, 1, pageCount_, [this](int page) {
      if (std::abs(page - shownPage_) > 1) return false;
      renderedPages_.insert(page);
      return true;
    });
  } catch (const std::bad_alloc&) {
    renderedPages_.clear();
    GiveUpForLackOfMemory();
  }
}

void PrintPreviewForm::Refresh() {
  if (!preview) return;
  // The page the preview reports while it lays out anew is not a choice.
  refreshing_ = true;
  preview->updatePreview();
  // Must follow the update, during which PaintPreview may have moved the shown page into the new
  // range.
  preview->setCurrentPage(shownPage_);
  refreshing_ = false;
  ShowPageLabel();
}

void PrintPreviewForm::GoToPage(int page) {
  // The buttons pass shown page minus or plus one unchecked, so 0 becomes 1 here. The inner max
  // keeps the upper bound from falling below the lower one while the count is still 0, which
  // std::clamp does not allow.
  shownPage_ = std::clamp(page, 1, std::max(1, pageCount_));
  if (renderedPages_.contains(shownPage_)) {
    refreshing_ = true;
    preview->setCurrentPage(shownPage_);
    refreshing_ = false;
    ShowPageLabel();
  } else {
    Refresh();
  }
}

void PrintPreviewForm::ShowPageLabel() {
  pageLabel->setText(QStringLiteral("%1 z %2").arg(shownPage_).arg(pageCount_));
}
