#include "editor/edcontrol.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "base/droppedfiles.h"
#include "base/prompter.h"
#include "core/text/cp1250.h"

EdControl::EdControl(QWidget* parent) : QsciScintilla(parent) {
  connect(this, &QsciScintillaBase::SCN_CHARADDED, this, [this](int added) {
    if (keepsIndentation_) KeepIndentation(added);
  });
}

void EdControl::KeepIndentation(int added) {
  if (added != '\r' && added != '\n') return;
  const ControlPosition caret = calls_(SCI_GETCURRENTPOS);
  const ControlPosition line = calls_.LineOf(caret);
  int indentation = 0;
  for (ControlPosition above = line - 1; above >= 0; --above)
    if (calls_.LineEnd(above) > calls_.LineStart(above)) {
      indentation = static_cast<int>(calls_(SCI_GETLINEINDENTATION, static_cast<std::uintptr_t>(above)));
      break;
    }
  if (indentation <= 0) return;
  const auto at = static_cast<std::uintptr_t>(line);
  const ControlPosition before = calls_(SCI_GETLINEINDENTPOSITION, at);
  calls_(SCI_SETLINEINDENTATION, at, indentation);
  const ControlPosition after = calls_(SCI_GETLINEINDENTPOSITION, at);
  // The caret keeps its place in the line's text, and goes no further back
  // than the indentation's end.
  ControlPosition place = -1;
  if (after > before)
    place = caret + (after - before);
  else if (after < before && caret >= after)
    place = caret >= before ? caret + (after - before) : after;
  if (place >= 0) calls_(SCI_SETSEL, static_cast<std::uintptr_t>(place), place);
}

void EdControl::SetCommandKeys(std::function<bool(const QKeyEvent*)> isCommandKey) {
  isCommandKey_ = std::move(isCommandKey);
}

void EdControl::SetKeyHandler(EdKeyHandler* handler) { keyHandler_ = handler; }

bool EdControl::IsCommandShortcut(const QKeyEvent* event) const {
  return isCommandKey_ && isCommandKey_(event);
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
  if (keyHandler_ != nullptr && keyHandler_->HandleKey(*event)) {
    event->accept();
    return;
  }
  if (!event->text().isEmpty() && RefuseTextOutsideCp1250(this, event->text())) {
    event->accept();
    return;
  }
  QsciScintilla::keyPressEvent(event);
  emit KeyPressHandled();
}

void EdControl::paintEvent(QPaintEvent* event) {
  emit AboutToPaint();
  QsciScintilla::paintEvent(event);
}

void EdControl::mousePressEvent(QMouseEvent* event) {
  QsciScintilla::mousePressEvent(event);
  emit MousePressHandled();
}

void EdControl::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() && RefuseTextOutsideCp1250(this, event->commitString())) {
    // The composition ends without inserting anything.
    QInputMethodEvent nothing(QString(), event->attributes());
    QsciScintilla::inputMethodEvent(&nothing);
    return;
  }
  QsciScintilla::inputMethodEvent(event);
}

// The control asks this before every paste (keyboard, menu, middle button)
// and while a drag moves over it. A paste holding a character Windows-1250
// lacks is refused with the notice, shown once the control's paste has
// returned. A drag is taken all the same, for a drag refused here would never
// be dropped: the drop refuses it and says why.
bool EdControl::canInsertFromMimeData(const QMimeData* source) const {
  if (!QsciScintilla::canInsertFromMimeData(source)) return false;
  if (dragging_) return true;
  const QString text = source->text();
  const std::optional<char32_t> missing = wirko::FirstCharacterOutsideCp1250(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
  if (!missing) return true;
  auto* self = const_cast<EdControl*>(this);
  QMetaObject::invokeMethod(self, [self, text] { RefuseTextOutsideCp1250(self, text); },
                            Qt::QueuedConnection);
  return false;
}

void EdControl::dragEnterEvent(QDragEnterEvent* event) {
  // Files from the file manager are the main window's to open, not text.
  if (!DroppedFiles(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  dragging_ = true;
  QsciScintilla::dragEnterEvent(event);
}

void EdControl::dragLeaveEvent(QDragLeaveEvent* event) {
  dragging_ = false;
  QsciScintilla::dragLeaveEvent(event);
}

void EdControl::dropEvent(QDropEvent* event) {
  dragging_ = false;
  if (event->mimeData() != nullptr && event->mimeData()->hasText() &&
      RefuseTextOutsideCp1250(this, event->mimeData()->text())) {
    event->ignore();
    return;
  }
  QsciScintilla::dropEvent(event);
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
  // The control makes its fonts from the application's font: with full
  // hinting every character is a whole number of pixels wide on every
  // platform (as Windows' own fonts always are), so a column block's edges
  // fall on the same characters whatever the font size, and the block fill
  // computes exactly what the control selects and pastes.
  QFont application = QGuiApplication::font();
  application.setHintingPreference(QFont::PreferFullHinting);
  QGuiApplication::setFont(application);

  const QString courierNew = QStringLiteral("Courier New");
  const QStringList families = QFontDatabase::families();
  if (families.contains(courierNew)) return;
  // Where "Courier New" is missing (Linux, a Windows without its fonts) a
  // font of the same widths stands in, else any fixed-pitch one: column
  // blocks follow pixel positions, so the editor's font must be fixed-pitch.
  for (const QString& family : {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                QStringLiteral("Courier"), QStringLiteral("DejaVu Sans Mono")}) {
    if (families.contains(family) && QFontDatabase::isFixedPitch(family)) {
      QFont::insertSubstitution(courierNew, family);
      return;
    }
  }
  const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  if (QFontDatabase::isFixedPitch(fixed)) {
    QFont::insertSubstitution(courierNew, fixed);
    return;
  }
  for (const QString& family : families) {
    if (QFontDatabase::isFixedPitch(family) && QFontDatabase::isSmoothlyScalable(family)) {
      QFont::insertSubstitution(courierNew, family);
      return;
    }
  }
}
