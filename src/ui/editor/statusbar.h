#pragma once
// The status bar of an editor window: the caret's line and column, the line
// count, the marker count and the selection mode, each in its own panel.
#include <QStatusBar>
#include <QString>

#include "core/text/places.h"

class QLabel;

class EditorStatusBar : public QStatusBar {
 public:
  enum class Field { Line, Column, LineCount, MarkerCount, SelectionMode };

  explicit EditorStatusBar(QWidget* parent = nullptr);

  void ShowCaret(int line, int column);
  void ShowLineCount(int count);
  void ShowMarkerCount(int count);
  void ShowSelectionMode(wirko::SelectionMode mode);

  QString Text(Field field) const;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetText(Field field, const QString& text);
  void SizePanels();
  void ShowPanelsThatFit();

  static constexpr int kFieldCount = 5;
  QLabel* panels_[kFieldCount] = {};
};
