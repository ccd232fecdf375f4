#include "app/startup.h"

#include <QLocale>

#include "core/text/numbers.h"

void InitDecimalSeparatorFromLocale() {
  const QString point = QLocale::system().decimalPoint();
  char separator = '.';
  if (!point.isEmpty() && point[0].unicode() > 32 && point[0].unicode() < 127)
    separator = static_cast<char>(point[0].unicode());
  wirko::SetDecimalSeparator(separator);
}
