// The four commands of package file validation open the check window, which
// lives from start-up to the end of the run, for their file kind.
#include <QAction>

#include "app/mainwindow.h"
#include "app/toolhooks.h"
#include "package/validationform.h"

void InstallValidationActions(MainWindow* main) {
  auto* form = new ValidationWindow(main);
  const struct {
    const char* action;
    wirko::CheckKind kind;
  } commands[] = {
      {"SprKaty", wirko::CheckKind::Angles},
      {"SprDlug", wirko::CheckKind::Lengths},
      {"SprAzymuty", wirko::CheckKind::Azimuths},
      {"SPRXY", wirko::CheckKind::Coordinates},
  };
  for (const auto& c : commands) {
    QAction* action = main->Action(QString::fromLatin1(c.action));
    if (action == nullptr) continue;
    const wirko::CheckKind kind = c.kind;
    QObject::connect(action, &QAction::triggered, form, [main, form, kind] {
      if (main->ActiveEditor() != nullptr) form->OpenFor(kind);
    });
  }
}
