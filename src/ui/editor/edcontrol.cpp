/*
 * Wraps optional callbacks around QScintilla's key, mouse and paint handling, and adds two setup
 * functions that act once per run. A key press is offered to isCommandKey, then keyHook, then the
 * control, and afterKey follows; either of the first two can end that path. Callbacks left unset
 * are skipped.
 */
#include "editor/edcontrol.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>

EdControl::EdControl(QWidget* parent) : QsciScintilla(parent) {}

bool EdControl::IsCommandShortcut(const QKeyEvent* event) const {
  return isCommandKey && isCommandKey(event);
}

bool EdControl::event(QEvent* event) {
  // QScintilla claims every key it has a binding for (Ctrl+L, Ctrl+U, ...);
  // the main window's commands come first.
  if (event->type() == QEvent::ShortcutOverride &&
      IsCommandShortcut(static_cast<QKeyEvent*>(event))) {
    // An ignored ShortcutOverride lets Qt go on to match the key against shortcuts; accepting it
    // would deliver the key to the editor as ordinary input.
    event->ignore();
    return false;
  }
  return QsciScintilla::event(event);
}

void EdControl::keyPressEvent(QKeyEvent* event) {
  // A key of a disabled command arrives here; it is not typed either.
  if (IsCommandShortcut(event)) {
    event->accept();
    return;
  }
  if (keyHook && keyHook(event)) {
    event->accept();
    return;
  }
  QsciScintilla::keyPressEvent(event);
  if (afterKey) afterKey();
}

void EdControl::paintEvent(QPaintEvent* event) {
  if (beforePaint) beforePaint();
  QsciScintilla::paintEvent(event);
}

void EdControl::mousePressEvent(QMouseEvent* event) {
  QsciScintilla::mousePressEvent(event);
  if (afterMousePress) afterMousePress();
}

namespace {
QAccessibleInterface* PlainEditorAccessible(const QString&, QObject* object) {
  if (auto* editor = qobject_cast<QsciScintillaBase*>(object))
    return new QAccessibleWidget(editor, QAccessible::EditableText);
  // Null for other objects lets Qt carry on with its remaining factories.
  return nullptr;
}
}  // namespace

void InstallEditorAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(PlainEditorAccessible);
}

void EnsureEditorFont() {
  static bool done = false;
  if (done) return;
  done = true;
  const QStringList families = QFontDatabase::families();
  // The substitution is added only when Courier New is missing and Liberation Mono is present;
  // otherwise Qt's own font matching decides.
  if (!families.contains(QStringLiteral("Courier New")) &&
      families.contains(QStringLiteral("Liberation Mono")))
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}
