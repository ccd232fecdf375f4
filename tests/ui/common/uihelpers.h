#pragma once
// Small helpers shared by the interface tests.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "core/text/cp1250.h"
#include "editor/editorwindow.h"

// Answers the next modal dialog of type T once it is shown; a dialog the
// answer leaves open (a failed check returns early) is rejected.
template <typename T>
void WhenModalShown(std::function<void(T*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  timer->start();
}

// Replaces the document's whole text, its last line included, through the
// write primitive (one undo step, markers kept, document modified).
inline void ReplaceLines(EditorWindow* editor, const wirko::Lines& lines) {
  OpenDocument& document = editor->Document();
  document.ReplaceLines(1, document.LineCount(), document.DocumentText(lines));
}

// Puts the lines (given as Unicode) into the editor as a fresh, unmodified
// document without markers or undo history, its line breaks CR LF.
inline void SetDocumentLines(EditorWindow* editor, const QStringList& lines) {
  wirko::Lines document;
  for (const QString& line : lines) document.push_back(wirko::Utf8ToCp1250(line.toStdString()));
  editor->Document().LoadBytes(wirko::SerializeDocument(document, wirko::LineBreak::CrLf));
  editor->ClearMarkers();
  editor->Document().SetModified(false);
}

// The lines of the editor that carry a marker, ascending.
inline QList<int> MarkedLines(const EditorWindow* editor) {
  QList<int> lines;
  for (int line = 1; line <= editor->LineCount(); ++line)
    if (editor->HasMarker(line)) lines << line;
  return lines;
}

// Writes the bytes to the file, replacing it; false when it cannot be written.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
