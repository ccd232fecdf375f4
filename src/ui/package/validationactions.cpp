// The four commands of package file validation open the check window, which
// lives from start-up to the end of the run, for their file kind.
#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "package/validationform.h"

void InstallValidationActions(ToolHost& host) {
  auto* form = new ValidationWindow(host);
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
    const wirko::CheckKind kind = c.kind;
    host.OnEditorCommand(QString::fromLatin1(c.action), [form, kind](EditorRef) { form->OpenFor(kind); });
  }
}
