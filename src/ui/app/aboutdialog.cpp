/*
 * Builds a modal box of fixed size whose constructor stacks a painted picture, the product name,
 * the version, contact lines, the licence, the web address and an OK button. The picture is drawn
 * in code while the box is constructed, so no image file is loaded for its background. The picture
 * and the address are labels of the same clickable class and open the same page. The position is
 * set later, when the box is shown, because the centring needs the size of the window frame.
 */
#include "app/aboutdialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "app/icons.h"
#include "version.h"

namespace {

// A label that opens the maker's web page when clicked or double-clicked.
class WebLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Reacts to the press itself, without waiting for the release, and does not pass the event on to
  // QLabel.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Open();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Open();
  }

 private:
  static void Open() { QDesktopServices::openUrl(QUrl(AboutDialog::WebAddress())); }
};

// The picture across the top: a survey traverse over a sky gradient.
QPixmap Picture() {
  // The same 280 by 120 as the label that shows it, so the scaled contents keep their proportions.
  // A new QPixmap starts with undefined contents; the gradient fill below covers all of it.
  QPixmap pixmap(280, 120);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 120);
  sky.setColorAt(0, QColor(0x1f, 0x5f, 0xa8));
  sky.setColorAt(1, QColor(0xd8, 0xe8, 0xf6));
  painter.fillRect(pixmap.rect(), sky);
  QPainterPath hills;
  hills.moveTo(0, 95);
  hills.cubicTo(70, 70, 120, 110, 190, 85);
  hills.cubicTo(230, 72, 260, 80, 280, 78);
  // The curves end on the right edge; these two corners take the outline down and along the
  // bottom, and the fill closes it back to the start.
  hills.lineTo(280, 120);
  hills.lineTo(0, 120);
  painter.fillPath(hills, QColor(0x5a, 0x8f, 0x4e));
  // A traverse: stations joined by measured lines.
  const QPointF stations[] = {{30, 92}, {95, 82}, {150, 96}, {215, 80}, {255, 84}};
  painter.setPen(QPen(QColor(0xc0, 0x26, 0x2d), 2));
  for (size_t i = 1; i < std::size(stations); ++i) painter.drawLine(stations[i - 1], stations[i]);
  // The circles come after the lines so that their white fill hides the joints; the red pen is
  // still set and draws their rims.
  painter.setBrush(Qt::white);
  for (const QPointF& p : stations) painter.drawEllipse(p, 4, 4);
  EmblemIcon().paint(&painter, QRect(14, 12, 40, 40));
  QFont font = painter.font();
  font.setPixelSize(26);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // The emblem spans x 14 to 54, so text from 62 leaves a gap of 8. Both boxes have top 12 and
  // height 40, which centres the name on the emblem.
  painter.drawText(QRect(62, 12, 210, 40), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("ORBETA"));
  return pixmap;
}

}  // namespace

// Serves as both the link's target and the text of the address label, so the two cannot differ.
QString AboutDialog::WebAddress() { return QStringLiteral("https://orbeta.example.com"); }

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Informacje"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  // Ties the window to the layout's size hint, so the user cannot resize it even where the Windows
  // flag above has no effect.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* picture = new WebLabel(this);
  picture->setObjectName(QStringLiteral("ProgramIcon"));
  picture->setFixedSize(280, 120);
  picture->setScaledContents(true);
  picture->setPixmap(Picture());
  picture->setCursor(Qt::PointingHandCursor);
  layout->addWidget(picture);

  auto* product = new QLabel(QStringLiteral("ORBETA Edytor"), this);
  product->setObjectName(QStringLiteral("ProductName"));
  QFont bold = product->font();
  bold.setBold(true);
  // Scaled from the label's own font, so it follows the application's font size: 9 points become
  // 11.7.
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  product->setFont(bold);
  layout->addWidget(product);

  // The literals are joined at compile time, so WIRKO_VERSION has to be a string literal.
  auto* version = new QLabel(QStringLiteral("Wersja " WIRKO_VERSION), this);
  version->setObjectName(QStringLiteral("Version"));
  layout->addWidget(version);

  for (const char* line : {"Pracownia programów geodezyjnych ORBETA",
                           "e-mail: biuro@orbeta.example.com"}) {
    auto* label = new QLabel(QString::fromUtf8(line), this);
    layout->addWidget(label);
  }

  // The program is free software (QScintilla, which it links, is under the
  // GPL version 3): the licence is named here and travels with the program.
  auto* licence = new QLabel(QStringLiteral(
                                 "Wolne oprogramowanie na licencji GNU GPL w wersji 3 lub "
                                 "późniejszej,\nbez jakiejkolwiek gwarancji. Zawiera Qt (LGPL 3) "
                                 "i QScintilla (GPL 3)."),
                             this);
  licence->setObjectName(QStringLiteral("Licence"));
  layout->addWidget(licence);

  auto* web = new WebLabel(WebAddress(), this);
  web->setObjectName(QStringLiteral("WebAddress"));
  QFont link = web->font();
  link.setUnderline(true);
  link.setPixelSize(16);
  web->setFont(link);
  // The label holds plain text, not a rich-text link; underline, colour and cursor give it the
  // look, and WebLabel handles the click.
  QPalette palette = web->palette();
  palette.setColor(QPalette::WindowText, Qt::blue);
  web->setPalette(palette);
  web->setCursor(Qt::PointingHandCursor);
  layout->addWidget(web);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

// Runs at each showing, so a box that was moved and closed is centred again. The frame is used
// because move() places the window including its title bar. With an available area of 1920 by 1040
// at the origin and a frame of 300 by 400, the corner lands at (810, 320).
void AboutDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}
