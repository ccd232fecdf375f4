/*
 * Keeps a list of document and window pairs and finds entries by comparing pointers one after
 * another. An index holds only until the next removal, so the methods look it up afresh from the
 * document. The list and the active document are changed before a signal goes out, so a receiver
 * that asks back sees the new state.
 */
#include "document/workspace.h"

#include "document/opendocument.h"

Workspace::Workspace(QObject* parent) : QObject(parent) {}

int Workspace::Count() const { return static_cast<int>(entries_.size()); }

OpenDocument* Workspace::DocumentAt(int index) const {
  return index >= 0 && index < Count() ? entries_[index].document : nullptr;
}

QWidget* Workspace::WindowAt(int index) const {
  return index >= 0 && index < Count() ? entries_[index].window : nullptr;
}

int Workspace::IndexOf(const OpenDocument* document) const {
  for (int i = 0; i < Count(); ++i)
    if (entries_[i].document == document) return i;
  return -1;
}

int Workspace::IndexOfWindow(const QWidget* window) const {
  for (int i = 0; i < Count(); ++i)
    if (entries_[i].window == window) return i;
  return -1;
}

QList<QWidget*> Workspace::Windows() const {
  QList<QWidget*> windows;
  for (const Entry& entry : entries_) windows.append(entry.window);
  return windows;
}

void Workspace::Add(OpenDocument* document, QWidget* window) {
  if (document == nullptr || IndexOf(document) >= 0) return;
  entries_.append({document, window});
  // The index is looked up when the signal arrives, since removals may have moved the entry; a
  // document no longer listed emits nothing.
  const auto follow = [this, document] {
    const int index = IndexOf(document);
    if (index >= 0) emit Renamed(entries_[index].window);
  };
  connect(document, &OpenDocument::FileNameChanged, this, follow);
  connect(document, &OpenDocument::ObjectFileMarked, this, follow);
  // A document destroyed while still listed leaves the list too.
  connect(document, &QObject::destroyed, this, [this, document] { Remove(document); });
  emit Opened(window);
}

// Compares the pointer only: the document may be on its way out.
void Workspace::Remove(OpenDocument* document) {
  const int index = IndexOf(document);
  if (index < 0) return;
  // Read before the entry goes, as Closed still has to carry it. Removing index 1 of three emits
  // Closed with 1, when the former third is already at 1.
  QWidget* window = entries_[index].window;
  entries_.removeAt(index);
  if (active_ == document) active_ = nullptr;
  emit Closed(window, index);
}

void Workspace::Activate(OpenDocument* document) {
  const int index = IndexOf(document);
  if (index < 0) return;
  active_ = document;
  emit Activated(entries_[index].window);
}

// With no active document this searches for nullptr, which Add never lets into the list, so the
// result is -1.
int Workspace::ActiveIndex() const { return IndexOf(active_); }
