// The workspace's order of open documents: tab indices are places in the
// list, and closing one moves the later ones up; the signals name the window.
// Nothing is shown: the controls and windows stay hidden.
#include <QSignalSpy>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <memory>
#include <vector>

#include "document/opendocument.h"
#include "document/workspace.h"

class WorkspaceTest : public QObject {
  Q_OBJECT

  struct Held {
    std::unique_ptr<QsciScintilla> control = std::make_unique<QsciScintilla>();
    std::unique_ptr<OpenDocument> document = std::make_unique<OpenDocument>(control.get());
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  };

  static QWidget* WindowIn(const QList<QVariant>& signal) { return signal.first().value<QWidget*>(); }

 private slots:
  void orderAndRenumberingOnClosing() {
    Workspace workspace;
    QSignalSpy opened(&workspace, &Workspace::Opened);
    QSignalSpy closed(&workspace, &Workspace::Closed);
    std::vector<Held> held(4);
    for (Held& h : held) workspace.Add(h.document.get(), h.window.get());
    QCOMPARE(workspace.Count(), 4);
    QCOMPARE(opened.size(), 4);
    QCOMPARE(WindowIn(opened.last()), held[3].window.get());
    workspace.Add(held[0].document.get(), held[0].window.get());  // listed once only
    QCOMPARE(workspace.Count(), 4);

    // Closing the second moves the third and fourth up a place.
    workspace.Remove(held[1].document.get());
    QCOMPARE(closed.size(), 1);
    QCOMPARE(WindowIn(closed.first()), held[1].window.get());
    QCOMPARE(closed.first().at(1).toInt(), 1);
    QCOMPARE(workspace.IndexOf(held[0].document.get()), 0);
    QCOMPARE(workspace.IndexOf(held[2].document.get()), 1);
    QCOMPARE(workspace.IndexOf(held[3].document.get()), 2);
    QCOMPARE(workspace.IndexOf(held[1].document.get()), -1);
    QCOMPARE(workspace.DocumentAt(2), held[3].document.get());
    QCOMPARE(workspace.DocumentAt(3), nullptr);

    // The last one, then the first: the rest stays in order.
    workspace.Remove(held[3].document.get());
    workspace.Remove(held[0].document.get());
    QCOMPARE(closed.at(1).at(1).toInt(), 2);
    QCOMPARE(closed.at(2).at(1).toInt(), 0);
    QCOMPARE(WindowIn(closed.at(2)), held[0].window.get());
    QCOMPARE(workspace.Count(), 1);
    QCOMPARE(workspace.IndexOf(held[2].document.get()), 0);

    // A document destroyed while listed leaves the list as well.
    held[2].document.reset();
    QCOMPARE(workspace.Count(), 0);
    QCOMPARE(closed.last().at(1).toInt(), 0);
  }

  void renamedAndActivatedNameTheWindow() {
    Workspace workspace;
    std::vector<Held> held(3);
    for (Held& h : held) workspace.Add(h.document.get(), h.window.get());
    QSignalSpy renamed(&workspace, &Workspace::Renamed);
    QSignalSpy activated(&workspace, &Workspace::Activated);
    held[2].document->SetFileName(QStringLiteral("/tmp/a.txt"));
    held[1].document->MarkAsObjectFile();
    QCOMPARE(renamed.size(), 2);
    QCOMPARE(WindowIn(renamed.at(0)), held[2].window.get());
    QCOMPARE(WindowIn(renamed.at(1)), held[1].window.get());

    workspace.Activate(held[2].document.get());
    QCOMPARE(WindowIn(activated.last()), held[2].window.get());
    QCOMPARE(workspace.ActiveIndex(), 2);
    workspace.Remove(held[0].document.get());
    QCOMPARE(workspace.ActiveIndex(), 1);  // the active one moved up
    held[2].document->SetFileName(QStringLiteral("/tmp/b.txt"));
    QCOMPARE(WindowIn(renamed.last()), held[2].window.get());

    // A document out of the list tells nothing any more.
    workspace.Remove(held[1].document.get());
    const auto before = renamed.size();
    held[1].document->SetFileName(QStringLiteral("/tmp/c.txt"));
    QCOMPARE(renamed.size(), before);
    QCOMPARE(workspace.ActiveIndex(), 0);
  }
};

QTEST_MAIN(WorkspaceTest)
#include "workspace_test.moc"
