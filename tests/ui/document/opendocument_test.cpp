// The single whole-document path on a tiny document: the undo rule, the
// marker rule, the modified flag and the caret.
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <string>

#include "core/text/cp1250.h"
#include "document/opendocument.h"

class OpenDocumentTest : public QObject {
  Q_OBJECT

  static void Load(OpenDocument& document, std::string bytes) {
    QVERIFY(document.LoadBytes(bytes));
    document.SetModified(false);
  }

  // Appends the lines' last digit to every line.
  static WholeDocumentChange Numbered(const wirko::Document& document, const wirko::MarkerStore&) {
    WholeDocumentChange change;
    change.lines = document.lines;
    for (size_t i = 0; i < change.lines->size(); ++i) (*change.lines)[i] += std::to_string(i + 1);
    return change;
  }

 private slots:
  void clearingRunKeepsMarkerLinesAndEndsHistory() {
    QsciScintilla control;
    OpenDocument document;
    document.AttachView(&control);
    Load(document, "a\nb\nc");
    QCOMPARE(document.LineBreak(), wirko::LineBreak::Lf);
    control.insertAt(QStringLiteral("x"), 0, 0);
    QVERIFY(control.isUndoAvailable());
    QVERIFY(document.IsModified());
    document.SetModified(false);
    document.Markers().AddMarker(2);
    control.setCursorPosition(2, 1);

    QSignalSpy markersChanged(&document, &OpenDocument::MarkersChanged);
    document.RunWholeDocumentTool(Numbered, UndoRule::ClearHistory);
    QCOMPARE(document.Lines(), (wirko::Lines{"xa1", "b2", "c3"}));
    QCOMPARE(document.Bytes(), std::string("xa1\nb2\nc3"));
    QVERIFY(!control.isUndoAvailable());
    QVERIFY(document.IsModified());
    QVERIFY(document.Markers().HasMarker(2));
    QCOMPARE(document.Markers().Count(), 1);
    QCOMPARE(markersChanged.size(), 1);
    int line = 0, column = 0;
    control.getCursorPosition(&line, &column);
    QCOMPARE(line, 2);
    QCOMPARE(column, 1);
  }

  void keepingRunIsOneUndoStepNotFollowedByMarkers() {
    QsciScintilla control;
    OpenDocument document;
    document.AttachView(&control);
    Load(document, "a\r\nb");
    document.Markers().AddMarker(1);
    document.RunWholeDocumentTool(
        [](const wirko::Document&, const wirko::MarkerStore&) {
          WholeDocumentChange change;
          change.lines = wirko::Lines{"one", "two", "three"};
          return change;
        },
        UndoRule::KeepHistory);
    QCOMPARE(document.Lines(), (wirko::Lines{"one", "two", "three"}));
    QVERIFY(document.IsModified());
    QVERIFY(document.Markers().HasMarker(1));
    QCOMPARE(document.Markers().Count(), 1);
    QVERIFY(control.isUndoAvailable());
    control.undo();
    QCOMPARE(document.Lines(), (wirko::Lines{"a", "b"}));
    QCOMPARE(document.Bytes(), std::string("a\r\nb"));
  }

  void markerOnlyRunLeavesTextAndReplacesMarkers() {
    QsciScintilla control;
    OpenDocument document;
    document.AttachView(&control);
    Load(document, "p\nq\np");
    control.insertAt(QStringLiteral("z"), 1, 0);
    document.Markers().AddMarker(1);
    document.SetModified(false);
    document.RunWholeDocumentTool(
        [](const wirko::Document& doc, const wirko::MarkerStore& markers) {
          WholeDocumentChange change;
          change.markers.emplace();
          for (size_t i = 0; i < doc.lines.size(); ++i)
            if (doc.lines[i] == "p" && !markers.HasMarker(static_cast<int>(i + 1)))
              change.markers->AddMarker(static_cast<int>(i + 1));
          return change;
        },
        UndoRule::ClearHistory);
    QCOMPARE(document.Lines(), (wirko::Lines{"p", "zq", "p"}));
    QVERIFY(!document.Markers().HasMarker(1));
    QVERIFY(document.Markers().HasMarker(3));
    QCOMPARE(document.Markers().Count(), 1);
    QVERIFY(!control.isUndoAvailable());
    QVERIFY(document.IsModified());
  }

  // Two views of one document show one text; an edit in either moves the
  // markers once, and a whole-document run reaches both.
  void twoViewsShowOneText() {
    QsciScintilla first, second;
    OpenDocument document;
    document.AttachView(&first);
    document.AttachView(&second);
    Load(document, "a\r\nb\r\nc");
    document.Markers().AddMarker(2);
    first.insertAt(QStringLiteral("new\r\n"), 0, 0);
    QCOMPARE(second.text(0), QStringLiteral("new\r\n"));
    QCOMPARE(document.Lines(), (wirko::Lines{"new", "a", "b", "c"}));
    QVERIFY(document.Markers().HasMarker(3));
    QCOMPARE(document.Markers().Count(), 1);
    QVERIFY(document.IsModified());
    second.undo();
    QCOMPARE(first.text(), QStringLiteral("a\r\nb\r\nc"));
    document.RunWholeDocumentTool(Numbered, UndoRule::KeepHistory);
    QCOMPARE(second.text(2), QStringLiteral("c3"));
    QCOMPARE(first.text(2), QStringLiteral("c3"));
  }

  // A view outlives its document: it keeps showing the text it had.
  void viewOutlivesTheDocument() {
    QsciScintilla view;
    {
      OpenDocument document;
      document.AttachView(&view);
      Load(document, "kept");
    }
    QCOMPARE(view.text(), QStringLiteral("kept"));
    view.insertAt(QStringLiteral("x"), 0, 0);
    QCOMPARE(view.text(), QStringLiteral("xkept"));
  }

  void windows1250RoundTrip() {
    QsciScintilla control;
    OpenDocument document;
    document.AttachView(&control);
    const std::string text = wirko::Utf8ToCp1250("żółw\r\nŁąka");
    Load(document, text);
    QCOMPARE(document.Line(2), wirko::Utf8ToCp1250("Łąka"));
    document.RunWholeDocumentTool(Numbered, UndoRule::ClearHistory);
    QCOMPARE(document.Bytes(), wirko::Utf8ToCp1250("żółw1\r\nŁąka2"));
  }
};

QTEST_MAIN(OpenDocumentTest)
#include "opendocument_test.moc"
