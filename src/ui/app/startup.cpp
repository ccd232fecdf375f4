/*
 * Seeds the documents' decimal separator from the system and installs Qt's Polish texts.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "base/documentnumbers.h"

void InitDecimalSeparatorFromLocale() { SetDocumentDecimalSeparator(SystemDecimalSeparator()); }

void InstallPolishTranslations() {
  const QStringList folders = {
#ifdef WIRKO_TRANSLATIONS_DIR
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(WIRKO_TRANSLATIONS_DIR)),
#endif
      QLibraryInfo::path(QLibraryInfo::TranslationsPath),
  };
  // Needs the application object, which owns the translator: Qt keeps only a pointer to an
  // installed one. The first folder that loads ends the search.
  auto* translator = new QTranslator(QCoreApplication::instance());
  for (const QString& folder : folders) {
    if (translator->load(QStringLiteral("qtbase_pl"), folder)) {
      QCoreApplication::installTranslator(translator);
      return;
    }
  }
  delete translator;
}
