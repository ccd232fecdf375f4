#pragma once
// The open documents of the main window and their windows, in the order they
// were opened: the one order of the tabs, the window menu and every walk over
// the windows. A document's place in the list is its tab index: closing one
// moves the later ones up by itself. The signals carry the document's window;
// the tab strip, the window menu and the tools follow the list through them.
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

  // Appends a document shown in `window`; emits Opened.
  void Add(OpenDocument* document, QWidget* window);
  // Takes a document out of the list; emits Closed.
  void Remove(OpenDocument* document);
  // The document became the active one; emits Activated.
  void Activate(OpenDocument* document);
  int ActiveIndex() const;  // -1 when none

 signals:
  // The document shown in `window` joined the list at its end.
  void Opened(QWidget* window);
  // The document shown in `window` left the list from `formerIndex`; the
  // later ones moved up by one. The window may be on its way out.
  void Closed(QWidget* window, int formerIndex);
  // The document's file name changed (or it became a survey object file).
  void Renamed(QWidget* window);
  void Activated(QWidget* window);

 private:
  struct Entry {
    OpenDocument* document;
    QWidget* window;
  };
  QList<Entry> entries_;
  const OpenDocument* active_ = nullptr;
};
