/*
 * Holds one process-wide separator, a period until set, and reads the system's separator on
 * request without storing it.
 */
#include "base/documentnumbers.h"

#include <QLocale>

namespace {
char g_documentSeparator = '.';
}  // namespace

char DocumentDecimalSeparator() { return g_documentSeparator; }

void SetDocumentDecimalSeparator(char separator) { g_documentSeparator = separator; }

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  // Codes 33 to 126 survive the narrowing to char: a comma (44) passes, U+066B does not.
  if (!point.isEmpty() && point[0].unicode() > 32 && point[0].unicode() < 127)
    return static_cast<char>(point[0].unicode());
  return '.';
}
