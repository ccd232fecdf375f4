#pragma once
// The open documents of the main window and their windows, in the order they
// were opened. A document's place in the list is its tab index: closing one
// moves the later ones up by itself. The tab strip, the window menu, the
// status bars and the idle processing follow the list through its signals.
#include <QList>
#include <QObject>

class OpenDocument;
class QWidget;

class Workspace : public QObject {
  Q_OBJECT
 public:
  explicit Workspace(QObject* parent = nullptr);

  int Count() const;
  OpenDocument* DocumentAt(int index) const;  // nullptr outside the list
  QWidget* WindowAt(int index) const;         // nullptr outside the list
  // The place of a document or of its window, or -1.
  int IndexOf(const OpenDocument* document) const;
  int IndexOfWindow(const QWidget* window) const;
  // The windows in list order.
  QList<QWidget*> Windows() const;

  // Appends a document shown in `window`; emits Opened with its index.
  void Add(OpenDocument* document, QWidget* window);
  // Takes a document out of the list; emits Closed with the index it had.
  void Remove(OpenDocument* document);
  // The document became the active one; emits Activated.
  void Activate(OpenDocument* document);
  int ActiveIndex() const;  // -1 when none

 signals:
  void Opened(int index);
  // The document at `index` left the list; the later ones moved up by one.
  void Closed(int index);
  // The document's file name changed (or it became a survey object file).
  void Renamed(int index);
  void Activated(int index);

 private:
  struct Entry {
    OpenDocument* document;
    QWidget* window;
  };
  QList<Entry> entries_;
  const OpenDocument* active_ = nullptr;
};
