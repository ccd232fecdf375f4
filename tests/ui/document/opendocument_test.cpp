// The single whole-document path on a tiny document: the undo rule, the
// marker rule, the modified flag and the caret.
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <sys/stat.h>

#include <string>

#include "core/text/cp1250.h"
#include "core/text/linelength.h"
#include "document/opendocument.h"

class OpenDocumentTest : public QObject {
  Q_OBJECT

  static void Load(OpenDocument& document, std::string bytes) {
    QVERIFY(document.LoadBytes(bytes));
    document.SetModified(false);
  }

  // Appends the lines' last digit to every line.
  static WholeDocumentChange Numbered(const ToolInput& input) {
    WholeDocumentChange change;
    change.lines = wirko::Lines(input.lines.begin(), input.lines.end());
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
        [](const ToolInput&) {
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
        [](const ToolInput& input) {
          WholeDocumentChange change;
          change.markers.emplace();
          for (size_t i = 0; i < input.lines.size(); ++i)
            if (input.lines[i] == "p" && !input.markers.HasMarker(static_cast<int>(i + 1)))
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

  // The write primitive on part of the text: one undo step (or none), the
  // markers on their line numbers, the views' carets on their line and
  // column, and a tool's text written line by line.
  void replacingLinesKeepsMarkersCaretsAndTheUndoRule() {
    QsciScintilla first, second;
    OpenDocument document;
    document.AttachView(&first);
    document.AttachView(&second);
    Load(document, wirko::Utf8ToCp1250("a\r\nbb\r\ncc\r\nd"));
    document.Markers().AddMarker(3);
    first.setCursorPosition(3, 1);
    second.setCursorPosition(1, 2);
    document.ReplaceLines(2, 3, document.DocumentText({wirko::Utf8ToCp1250("ł1"), "two", "three"}),
                          UndoRule::KeepHistory);
    QCOMPARE(document.Lines(), (wirko::Lines{"a", wirko::Utf8ToCp1250("ł1"), "two", "three", "d"}));
    QCOMPARE(document.Bytes(), wirko::Utf8ToCp1250("a\r\nł1\r\ntwo\r\nthree\r\nd"));
    QVERIFY(document.Markers().HasMarker(3));
    QCOMPARE(document.Markers().Count(), 1);
    QVERIFY(document.IsModified());
    int line = 0, column = 0;
    first.getCursorPosition(&line, &column);
    QCOMPARE(line, 3);
    QCOMPARE(column, 1);
    second.getCursorPosition(&line, &column);
    QCOMPARE(line, 1);
    QCOMPARE(column, 2);
    second.undo();
    QCOMPARE(first.text(), QStringLiteral("a\r\nbb\r\ncc\r\nd"));
    QVERIFY(!first.isUndoAvailable());

    document.ReplaceLines(4, 4, "x", UndoRule::ClearHistory, wirko::MarkerStore());
    QCOMPARE(document.Lines(), (wirko::Lines{"a", "bb", "cc", "x"}));
    QCOMPARE(document.Markers().Count(), 0);
    QVERIFY(!first.isUndoAvailable());

    document.RunWholeDocumentTool(
        [](const ToolInput& input) {
          WholeDocumentChange change;
          NewDocumentText& text = change.text.emplace(input.lineBreak);
          for (auto line = input.lines.rbegin(); line != input.lines.rend(); ++line) text.AddLine(*line);
          return change;
        },
        UndoRule::ClearHistory);
    QCOMPARE(document.Bytes(), std::string("x\r\ncc\r\nbb\r\na"));
  }

  // A rewrite in pieces (from the last to the first) reads the document's
  // own line views throughout, though the text under them changes and grows,
  // and is one undo step.
  void rewritingInPiecesReadsTheLinesThroughout() {
    QsciScintilla view;
    OpenDocument document;
    document.AttachView(&view);
    std::string text;
    for (int i = 1; i <= 10000; ++i) text += std::to_string(i) + " 1.5\r\n";
    Load(document, text);
    document.Markers().AddMarker(5000);
    QCOMPARE(document.LineViews().size(), size_t(10001));  // made before the text grows
    document.RewriteLines(
        2, 9999, 3 * 10000,
        [&document](int from, int to, NewDocumentText& out) {
          for (int line = from; line <= to; ++line) {
            out.StartLine();
            out.Append(document.LineViews()[size_t(line - 1)]);
            out.Append("xyz");
          }
        },
        UndoRule::KeepHistory);
    const wirko::Lines lines = document.Lines();
    QCOMPARE(lines.size(), size_t(10001));
    QCOMPARE(lines[0], std::string("1 1.5"));
    for (int i = 2; i <= 9999; ++i) QCOMPARE(lines[size_t(i - 1)], std::to_string(i) + " 1.5xyz");
    QCOMPARE(lines[9999], std::string("10000 1.5"));
    QVERIFY(document.Markers().HasMarker(5000));
    QVERIFY(document.IsModified());
    view.undo();
    QCOMPARE(document.Bytes(), text);
    QVERIFY(!view.isUndoAvailable());
  }

  // A file that cannot be shown leaves the document as it was: its text in
  // every view, its name, line break and markers. What is no file (a folder,
  // a pipe no program writes into, a device without end) is refused at once,
  // never waited on; so is a file whose line passes the limit, as soon as it
  // does (here one line of 4 GiB, a file with no blocks on the disk).
  void failedLoadKeepsTheDocument() {
    QTemporaryDir folder;
    QsciScintilla view;
    OpenDocument document;
    document.AttachView(&view);
    const QString good = folder.filePath(QStringLiteral("good.txt"));
    const QString tooLong = folder.filePath(QStringLiteral("long.txt"));
    const QString missing = folder.filePath(QStringLiteral("missing.txt"));
    {
      QFile file(good);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("1 2\n3 4\n");
    }
    {
      QFile file(tooLong);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("short\r\n");
      file.write(QByteArray(int(wirko::kMaxShownLineLength) + 1, 'x'));
      file.write("\r\nend");
    }
    QVERIFY(!document.LoadFile(good));
    document.Markers().AddMarker(2);
    const auto refused = document.LoadFile(tooLong);
    QVERIFY(refused && refused->refused);
    QCOMPARE(refused->message, QStringLiteral("Plik %1 nie został otwarty: wiersz 2 ma ponad 50000 znaków, a edytor "
                                              "pokazuje wiersze do 50000 znaków.")
                                   .arg(QDir::toNativeSeparators(tooLong)));
    const QString huge = folder.filePath(QStringLiteral("huge.txt"));
    {
      QFile file(huge);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(file.resize(qint64{4} << 30));
    }
    const auto hugeRefused = document.LoadFile(huge);
    QVERIFY(hugeRefused && hugeRefused->refused);
    QVERIFY2(hugeRefused->message.contains(QStringLiteral("wiersz 1 ma ponad")), qPrintable(hugeRefused->message));
#ifdef _WIN32
    // (Windows has no named pipe in a folder and no /dev/zero.)
    const QStringList specials = {folder.path()};
#else
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QStringList specials = {pipe, QStringLiteral("/dev/zero"), folder.path()};
#endif
    for (const QString& special : specials) {
      const auto notAFile = document.LoadFile(special);
      QVERIFY(notAFile && notAFile->refused && notAFile->error);
      QCOMPARE(notAFile->message, QStringLiteral("Nie można otworzyć pliku %1: %2")
                                      .arg(QDir::toNativeSeparators(special), special == folder.path() ? QStringLiteral("to jest folder")
                                                                             : QStringLiteral("to nie jest zwykły plik")));
    }
    const auto absent = document.LoadFile(missing);
    QVERIFY(absent && !absent->error);
    QCOMPARE(view.text(), QStringLiteral("1 2\n3 4\n"));
    QCOMPARE(document.FileName(), QDir::toNativeSeparators(good));
    QCOMPARE(document.LineBreak(), wirko::LineBreak::Lf);
    QVERIFY(document.Markers().HasMarker(2));
    QVERIFY(!document.IsModified());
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
