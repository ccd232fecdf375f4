#include "app/startup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>
#include <QWidget>

#include "core/text/numbers.h"

static QAccessibleInterface* PlainEditorAccessible(const QString& className, QObject* object) {
  // Only for the most derived class name, so that this factory answers
  // before the control's own one, whatever the order of installation.
  if (object == nullptr || !object->isWidgetType() || !object->inherits("QsciScintillaBase") ||
      className != QLatin1String(object->metaObject()->className()))
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

void InstallEditorAccessibility() {
  static bool installed = false;
  if (installed) return;
  QAccessible::installFactory(PlainEditorAccessible);
  installed = true;
}

void InitDecimalSeparatorFromLocale() {
  const QString point = QLocale::system().decimalPoint();
  char separator = '.';
  if (!point.isEmpty() && point[0].unicode() > 32 && point[0].unicode() < 127)
    separator = static_cast<char>(point[0].unicode());
  wirko::SetDecimalSeparator(separator);
}
