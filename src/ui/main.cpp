#include <QApplication>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "base/filenames.h"
#include "editor/edcontrol.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Wirko"));
  QApplication::setOrganizationName(QStringLiteral("Orbeta"));
  // Before the first editor control exists: a plain accessibility interface
  // for the editor controls keeps big documents fast.
  InstallEditorAccessibility();
  InitDecimalSeparatorFromLocale();
  InstallPolishTranslations();

  // The main window creates the long-lived dialogs and the tools' objects;
  // the first activation opens the file named on the command line.
  MainWindow main(ArgumentsFromSystem(argc, argv));
  main.show();
  return app.exec();
}
