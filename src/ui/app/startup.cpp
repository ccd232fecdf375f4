#include "app/startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/text/numbers.h"

void InitDecimalSeparatorFromLocale() {
  const QString point = QLocale::system().decimalPoint();
  char separator = '.';
  if (!point.isEmpty() && point[0].unicode() > 32 && point[0].unicode() < 127)
    separator = static_cast<char>(point[0].unicode());
  wirko::SetDecimalSeparator(separator);
}

void InstallPolishTranslations() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_pl"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}
