#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/mainwindow.h"
#include "app/startup.h"
#include "base/filenames.h"
#include "editor/edcontrol.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for every thread: the threads that pack the undo steps of a
  // big change would each keep a heap of their own, memory the program
  // holds beside the text for nothing.
  mallopt(M_ARENA_MAX, 1);
#endif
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
