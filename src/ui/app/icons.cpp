#include "app/icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

static void LoadIconResources() {
  static bool done = false;
  if (!done) {
    // The resources live in a static library: register them explicitly.
    Q_INIT_RESOURCE(icons);
    done = true;
  }
}

QIcon CommandIcon(const QString& name) {
  LoadIconResources();
#ifdef WIRKO_PNG_ICON_SIZES
  // Rendered from the same SVG files at build time, a PNG for each size.
  QIcon icon;
  for (int size : {WIRKO_PNG_ICON_SIZES})
    icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(name).arg(size), QSize(size, size));
  return icon;
#else
  return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
#endif
}

QIcon QuickSearchIcon(int digit) {
  QIcon base = CommandIcon(QStringLiteral("search"));
  QIcon icon;
  for (int size : {16, 20, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The lens in the upper left, the digit in the lower right corner.
    base.paint(&painter, QRect(0, 0, size * 3 / 4, size * 3 / 4));
    QFont font = painter.font();
    font.setBold(true);
    // At size 16 the lens takes 12 pixels, the digit is 10 high and its box starts at 5, so the
    // two overlap slightly.
    font.setPixelSize(size * 5 / 8);
    painter.setFont(font);
    painter.setPen(QColor(0xb0, 0x5a, 0x00));
    painter.drawText(QRect(size / 3, size / 3, size * 2 / 3, size * 2 / 3), Qt::AlignCenter,
                     QString::number(digit));
    // Painting has to end before the pixmap is handed to the icon.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon EmblemIcon() { return CommandIcon(QStringLiteral("package")); }
QIcon PageIcon() { return CommandIcon(QStringLiteral("file")); }
