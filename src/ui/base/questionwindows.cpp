/*
 * Builds two fixed-size modal windows with the buttons "Tak" and "Nie" and centres each one when
 * it is shown. The YesNoWindow constructor makes and connects the buttons but sets no layout; each
 * derived constructor builds its content and ends with FinishLayout, which places both. The answer
 * comes back as the dialog's accepted or rejected result.
 */
#include "base/questionwindows.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

void CentreOn(QWidget* window, const QRect& area) {
  // The frame rectangle includes the title bar, and move() positions the frame's corner, so the
  // two match: a frame 400 wide in an area 1000 wide starts 300 from its left edge.
  QRect frame = window->frameGeometry();
  frame.moveCenter(area.center());
  window->move(frame.topLeft());
}

}  // namespace

YesNoWindow::YesNoWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Uwaga!"));
  setModal(true);
  yesButton = new QPushButton(QStringLiteral("Tak"), this);
  noButton = new QPushButton(QStringLiteral("Nie"), this);
  // Enter therefore answers "Tak", while Escape rejects as in any QDialog.
  yesButton->setDefault(true);
  connect(yesButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(noButton, &QPushButton::clicked, this, &QDialog::reject);
}

void YesNoWindow::FinishLayout(QLayout* content) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(yesButton);
  buttons->addWidget(noButton);
  buttons->addStretch();
  // Call this once per window: a widget that already has a layout does not take a second one.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(content);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

const QStringList& TabConversionQuestion::Lines() {
  static const QStringList lines = {
      QStringLiteral("Plik zawiera ZNAKI TABULACJI!!!"),
      QStringLiteral("Zanaczanie kolumnowe (bloki kolumnowe) nie działa intuicyjnie"),
      QStringLiteral("jeśli plik zawiera tabulacje."),
      QStringLiteral("Zalecana jest zamiana wszystkich tabulacji na spacje."),
      QStringLiteral("Może to zająć dłuższą chwilę."),
      QStringLiteral("Czy chcesz zamienić znaki tabulacji na spacje?"),
  };
  return lines;
}

TabConversionQuestion::TabConversionQuestion(QWidget* centreOn) : YesNoWindow(centreOn), centreOn_(centreOn) {
  setObjectName(QStringLiteral("UwagaTAB"));
  auto* content = new QVBoxLayout;
  for (const QString& line : Lines()) content->addWidget(new QLabel(line, this));
  FinishLayout(content);
}

void TabConversionQuestion::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Done on showing, because the dialog has its laid-out size by then; in the constructor the
  // centring would use a provisional one.
  if (centreOn_ != nullptr) CentreOn(this, centreOn_->frameGeometry());
}

QuestionWindow::QuestionWindow(const QString& question, QWidget* parent) : YesNoWindow(parent) {
  setObjectName(QStringLiteral("Uwaga"));
  QString shown = question;
  // The pair goes first, since replacing the lone carriage return first would turn "\r\n" into two
  // line breaks. "A\r\nB\rC" becomes three lines.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text = new QLabel(shown, this);
  text->setAlignment(Qt::AlignCenter);
  // Without this, QLabel could take text that looks like HTML for markup and hide its tags.
  text->setTextFormat(Qt::PlainText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* content = new QVBoxLayout;
  content->addWidget(text);
  FinishLayout(content);
}

void QuestionWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) CentreOn(this, screen->availableGeometry());
}
