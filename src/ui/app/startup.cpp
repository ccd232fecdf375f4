/*
 * Seeds the document decimal separator from the system and loads Qt's Polish texts, which needs
 * the application object to exist already.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "base/documentnumbers.h"

void InitDecimalSeparatorFromLocale() { SetDocumentDecimalSeparator(SystemDecimalSeparator()); }

void InstallPolishTranslations() {
  // Parented to the application, which frees it at exit; when loading fails it is deleted at once
  // and Qt's texts stay unchanged.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_pl"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}
