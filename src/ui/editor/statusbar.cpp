#include "editor/statusbar.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

#include <algorithm>

namespace {

// A panel that asks for its designed width and is never narrowed below it by
// the bar's layout (a narrow window hides the panels that do not fit instead)
// nor keeps the window from being narrowed.
class StatusPanel : public QLabel {
 public:
  using QLabel::QLabel;
  int wantedWidth = 0;
  QSize sizeHint() const override { return QSize(wantedWidth, QLabel::sizeHint().height()); }
  QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }
};

}  // namespace

EditorStatusBar::EditorStatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  const char* texts[kFieldCount] = {"Wiersz:", "Kolumna:", "Ilość wierszy:", "Ilość markerów: 0",
                                    "Blok zwykły"};
  for (int i = 0; i < kFieldCount; ++i) {
    auto* panel = new StatusPanel(QString::fromUtf8(texts[i]), this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The last panel reaches to the right end of the bar.
    addWidget(panel, i < kFieldCount - 1 ? 0 : 1);
    panels_[i] = panel;
  }
  SizePanels();
  QLabel* column = panels_[static_cast<int>(Field::Column)];
  column->setLayoutDirection(Qt::RightToLeft);
  column->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
}

void EditorStatusBar::ShowCaret(int line, int column) {
  SetText(Field::Line, QStringLiteral("Wiersz: %1").arg(line));
  SetText(Field::Column, QStringLiteral("Kolumna: %1").arg(column));
}

void EditorStatusBar::ShowLineCount(int count) {
  SetText(Field::LineCount, QStringLiteral("Ilość wierszy: %1").arg(count));
}

void EditorStatusBar::ShowMarkerCount(int count) {
  SetText(Field::MarkerCount, QStringLiteral("Ilość markerów: %1").arg(count));
}

void EditorStatusBar::ShowSelectionMode(wirko::SelectionMode mode) {
  const char* name = "Blok zwykły";
  if (mode == wirko::SelectionMode::Lines) name = "Blok liniowy";
  if (mode == wirko::SelectionMode::Column) name = "Blok kolumnowy";
  SetText(Field::SelectionMode, QString::fromUtf8(name));
}

QString EditorStatusBar::Text(Field field) const { return panels_[static_cast<int>(field)]->text(); }

void EditorStatusBar::SetText(Field field, const QString& text) {
  QLabel* panel = panels_[static_cast<int>(field)];
  if (panel->text() != text) panel->setText(text);
}

void EditorStatusBar::changeEvent(QEvent* event) {
  QStatusBar::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    SizePanels();
    ShowPanelsThatFit();
  }
}

void EditorStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  ShowPanelsThatFit();
}

// In a window too narrow for the whole bar (windows tiled side by side) the
// panels are shown from the left as long as each fits whole; the rest are
// hidden rather than cut to a few letters. The selection mode's panel needs
// room for its longest name.
void EditorStatusBar::ShowPanelsThatFit() {
  // The bar's own margins and the spacing between panels, generously.
  constexpr int kMargins = 8, kSpacing = 8;
  auto* last = static_cast<StatusPanel*>(panels_[kFieldCount - 1]);
  const int lastWanted =
      std::max(last->wantedWidth, last->fontMetrics().horizontalAdvance(QString::fromUtf8("Blok kolumnowy")) +
                                      2 * (last->frameWidth() + last->margin()) +
                                      last->fontMetrics().horizontalAdvance(QLatin1Char('x')) + 2);
  int room = width() - kMargins;
  bool fits = true;
  for (int i = 0; i < kFieldCount; ++i) {
    auto* panel = static_cast<StatusPanel*>(panels_[i]);
    const int wanted = i < kFieldCount - 1 ? panel->wantedWidth : lastWanted;
    fits = fits && wanted <= room;
    room -= wanted + kSpacing;
    if (panel->isVisibleTo(this) != fits) panel->setVisible(fits);
  }
}

// Each of the first four panels wants at least its designed width and room
// for its text with a number of eight digits in the bar's font; the last one
// takes the rest of the bar.
void EditorStatusBar::SizePanels() {
  const int designed[kFieldCount] = {100, 100, 130, 130, 50};
  const char* labels[kFieldCount - 1] = {"Wiersz: ", "Kolumna: ", "Ilość wierszy: ", "Ilość markerów: "};
  for (int i = 0; i < kFieldCount; ++i) {
    auto* panel = static_cast<StatusPanel*>(panels_[i]);
    int wanted = designed[i];
    if (i < kFieldCount - 1) {
      const QFontMetrics metrics = panel->fontMetrics();
      int digit = 0;
      for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
      // The frame and margins on both sides, and the half "x" a framed label
      // indents its text by.
      const int chrome =
          2 * (panel->frameWidth() + panel->margin()) + metrics.horizontalAdvance(QLatin1Char('x'));
      const int text = metrics.horizontalAdvance(QString::fromUtf8(labels[i])) + 8 * digit;
      wanted = std::max(designed[i], text + chrome + 2);
      panel->setMaximumWidth(wanted);
    }
    panel->wantedWidth = wanted;
    panel->updateGeometry();
  }
}
