// The single whole-document path on small documents: every kind of change
// one undo step (text, markers, every view's caret and Modified back and
// forth), the marker rule, the modified flag and the views.
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/search/quicksearch.h"
#include "core/search/textsearch.h"
#include "core/text/cp1250.h"
#include "core/text/linelength.h"
#include "document/opendocument.h"
#include "document/stepprogress.h"

Q_DECLARE_METATYPE(WholeDocumentTool)

namespace {

QString Caret(const QsciScintilla& view) {
  int line = 0, column = 0;
  view.getCursorPosition(&line, &column);
  return QStringLiteral("%1:%2").arg(line + 1).arg(column + 1);
}

QList<int> Marked(OpenDocument& document) {
  QList<int> lines;
  for (int line : document.Markers().MarkedLines()) lines << line;
  return lines;
}

// Appends the line's number to every line, a line at a time.
WholeDocumentChange Numbered(const ToolInput& input) {
  WholeDocumentChange change;
  change.rewrite = [&lines = input.lines](int from, int to, NewDocumentText& text) {
    for (int line = from; line <= to; ++line) text.AddLine(std::string(lines[size_t(line - 1)]) + std::to_string(line));
  };
  return change;
}

// A line-local tool: every period of the line becomes a comma.
struct DecimalComma {};
void DecimalCommaLineInto(std::string_view line, std::string& out, const DecimalComma&) {
  out.assign(line);
  std::replace(out.begin(), out.end(), '.', ',');
}

// Notes the steps it is told of and how far each came; stops a load once
// it has been told `stopLoadAfter` times of it.
class NotedProgress final : public StepProgress {
 public:
  void Begin(StepKind kind) override {
    kinds.push_back(kind);
    told = 0;
    last = -1;
    running = true;
  }
  bool Advance(double done) override {
    if (!running) throw std::logic_error("told of no step");
    if (done >= 0 && done + 1e-9 < last) throw std::logic_error("went back");
    last = std::max(last, done);
    return !(kinds.back() == StepKind::Load && ++told >= stopLoadAfter && stopLoadAfter > 0);
  }
  void End() override { running = false; }
  std::vector<StepKind> kinds;
  int stopLoadAfter = 0;
  int told = 0;
  double last = -1;
  bool running = false;
};

}  // namespace

class OpenDocumentTest : public QObject {
  Q_OBJECT

  static void Load(OpenDocument& document, std::string bytes) {
    QVERIFY(document.LoadBytes(bytes));
    document.SetModified(false);
  }

 private slots:
  // Each form a tool can give its change in, on a loaded (unmodified)
  // document with markers and two views: one undo step that gives back the
  // text, the markers, both carets and the unmodified state; redo gives
  // the result back the same way, as often as asked.
  void everyKindOfChangeIsOneUndoStep_data() {
    QTest::addColumn<WholeDocumentTool>("tool");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<int>>("markersAfter");
    QTest::addColumn<QString>("caretAfter");

    QTest::newRow("each line rewritten (inserted spans)")
        << WholeDocumentTool(Numbered) << QStringLiteral("b 2.51\r\nł\xa0 a2\r\nc 1.53\r\n4\r\na 3.05")
        << QList<int>{2, 4} << QStringLiteral("3:2");
    QTest::newRow("lines in a new order, one left out (permutation)")
        << WholeDocumentTool([](const ToolInput&) {
             WholeDocumentChange change;
             change.lineOrder = std::vector<std::uint32_t>{4, 0, 2, 3};
             change.markers.emplace();
             change.caret = wirko::TextPosition{1, 1};
             return change;
           })
        << QStringLiteral("a 3.0\r\nb 2.5\r\nc 1.5\r\n") << QList<int>{} << QStringLiteral("1:1");
    QTest::newRow("lines deleted, the last among them (deleted lines)")
        << WholeDocumentTool([](const ToolInput&) {
             WholeDocumentChange change;
             change.lineOrder = std::vector<std::uint32_t>{0, 2};
             change.markers.emplace();
             return change;
           })
        << QStringLiteral("b 2.5\r\nc 1.5") << QList<int>{} << QStringLiteral("2:2");
    QTest::newRow("whole new text (compressed old text)")
        << WholeDocumentTool([](const ToolInput& input) {
             WholeDocumentChange change;
             NewDocumentText& text = change.text.emplace(input.lineBreak);
             for (auto line = input.lines.rbegin(); line != input.lines.rend(); ++line) text.AddLine(*line);
             change.markers.emplace();
             change.markers->AddMarker(1);
             return change;
           })
        << QStringLiteral("a 3.0\r\n\r\nc 1.5\r\nł\xa0 a\r\nb 2.5") << QList<int>{1} << QStringLiteral("3:2");
    QTest::newRow("characters changed in place (changed lines)")
        << WholeDocumentTool([](const ToolInput& input) {
             WholeDocumentChange change;
             change.rewrite = EachLineOf(input, DecimalCommaLineInto, DecimalComma{});
             return change;
           })
        << QStringLiteral("b 2,5\r\nł\xa0 a\r\nc 1,5\r\n\r\na 3,0") << QList<int>{2, 4} << QStringLiteral("3:2");
  }

  void everyKindOfChangeIsOneUndoStep() {
    QFETCH(WholeDocumentTool, tool);
    QFETCH(QString, after);
    QFETCH(QList<int>, markersAfter);
    QFETCH(QString, caretAfter);
    const QString before = QStringLiteral("b 2.5\r\nł\xa0 a\r\nc 1.5\r\n\r\na 3.0");
    QsciScintilla first, second;
    OpenDocument document;
    document.AttachView(&first);
    document.AttachView(&second);
    Load(document, wirko::Utf8ToCp1250(before.toStdString()));
    document.Markers().AddMarker(2);
    document.Markers().AddMarker(4);
    first.setCursorPosition(2, 1);
    second.setCursorPosition(4, 2);

    document.RunWholeDocumentTool(tool);
    for (int round = 0; round < 2; ++round) {
      QCOMPARE(first.text(), after);
      QCOMPARE(Marked(document), markersAfter);
      QCOMPARE(Caret(first), caretAfter);
      QVERIFY(document.IsModified());
      QVERIFY(first.isUndoAvailable());
      QVERIFY(!second.isRedoAvailable());

      first.undo();
      QCOMPARE(second.text(), before);
      QCOMPARE(document.Bytes(), wirko::Utf8ToCp1250(before.toStdString()));
      QCOMPARE(Marked(document), (QList<int>{2, 4}));
      QCOMPARE(Caret(first), QStringLiteral("3:2"));
      QCOMPARE(Caret(second), QStringLiteral("5:3"));
      QVERIFY(!document.IsModified());
      QVERIFY(!first.isUndoAvailable());

      second.redo();
    }
    QCOMPARE(document.Lines().size(), size_t(after.count(QStringLiteral("\r\n")) + 1));
  }

  // The user's typing before and after a tool stays the control's own undo,
  // and the three steps go back and forth in order, by the keys too.
  void typingAroundAToolUndoneInOrder() {
    QsciScintilla view;
    OpenDocument document;
    document.AttachView(&view);
    Load(document, "1 a\n2 b\n3 c");
    document.Markers().AddMarker(3);
    view.insertAt(QStringLiteral("X"), 0, 0);  // "X1 a": the step before the tool
    document.RunWholeDocumentTool(Numbered);
    view.insertAt(QStringLiteral("\n"), 1, 0);  // a new line 2: moves the marker to 4
    const QString typed = QStringLiteral("X1 a1\n\n2 b2\n3 c3");
    QCOMPARE(view.text(), typed);
    QCOMPARE(Marked(document), QList<int>{4});

    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view.text(), QStringLiteral("X1 a1\n2 b2\n3 c3"));
    QCOMPARE(Marked(document), QList<int>{3});
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view.text(), QStringLiteral("X1 a\n2 b\n3 c"));
    QVERIFY(document.IsModified());
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view.text(), QStringLiteral("1 a\n2 b\n3 c"));
    QVERIFY(!document.IsModified());
    QVERIFY(!view.isUndoAvailable());

    for (int i = 0; i < 3; ++i) QTest::keyClick(&view, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(view.text(), typed);
    QCOMPARE(Marked(document), QList<int>{4});
    QVERIFY(!view.isRedoAvailable());

    // A new edit where a tool could be redone drops the tool's record.
    view.undo();
    view.undo();
    QVERIFY(document.UndoRecordBytes() > 0);
    view.insertAt(QStringLiteral("Y"), 0, 0);
    QVERIFY(!view.isRedoAvailable());
    QCOMPARE(document.UndoRecordBytes(), size_t(0));
    view.undo();
    view.undo();
    QCOMPARE(view.text(), QStringLiteral("1 a\n2 b\n3 c"));
  }

  // A file's own mixed line breaks come back byte for byte after a sort or a
  // deletion of lines is undone, and so does the history before it.
  void mixedLineBreaksComeBackAfterANewOrder() {
    QsciScintilla view;
    OpenDocument document;
    document.AttachView(&view);
    Load(document, "c\r\nb\na\rd");
    view.insertAt(QStringLiteral("e"), 3, 1);  // "de"
    document.RunWholeDocumentTool([](const ToolInput&) {
      WholeDocumentChange change;
      change.lineOrder = std::vector<std::uint32_t>{2, 1, 0, 3};
      return change;
    });
    QCOMPARE(document.Bytes(), std::string("a\r\nb\r\nc\r\nde"));
    view.undo();
    QCOMPARE(view.text(), QStringLiteral("c\r\nb\na\rde"));
    // Lines deleted keep the breaks of those that stay.
    document.RunWholeDocumentTool([](const ToolInput&) {
      WholeDocumentChange change;
      change.lineOrder = std::vector<std::uint32_t>{1, 2};
      return change;
    });
    QCOMPARE(view.text(), QStringLiteral("b\na"));
    view.undo();
    QCOMPARE(view.text(), QStringLiteral("c\r\nb\na\rde"));
    view.undo();
    QCOMPARE(view.text(), QStringLiteral("c\r\nb\na\rd"));
  }

  // A file that ends with a line break: every kind of change is given the
  // lines before its end, leaves the end after its new lines (or none when
  // no line is left), and undo and redo give back the exact bytes.
  void theFileEndStaysThroughUndoAndRedo_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<WholeDocumentTool>("tool");
    QTest::addColumn<QByteArray>("after");
    const auto order = [](std::vector<std::uint32_t> lines) {
      return WholeDocumentTool([lines](const ToolInput&) {
        WholeDocumentChange change;
        change.lineOrder = lines;
        return change;
      });
    };
    const auto text = [](wirko::Lines lines) {
      return WholeDocumentTool([lines](const ToolInput& input) {
        WholeDocumentChange change;
        NewDocumentText& written = change.text.emplace(input.lineBreak);
        for (const std::string& line : lines) written.AddLine(line);
        return change;
      });
    };
    const QByteArray list("b 2.5\r\na 1.5\r\n\r\nc 3.5\r\n");
    QTest::newRow("each line rewritten")
        << list << WholeDocumentTool([](const ToolInput& input) {
             return EachLineRewritten(input, DecimalCommaLineInto, DecimalComma{});
           })
        << QByteArray("b 2,5\r\na 1,5\r\n\r\nc 3,5\r\n");
    QTest::newRow("new order") << list << order({1, 0, 3, 2}) << QByteArray("a 1.5\r\nb 2.5\r\nc 3.5\r\n\r\n");
    QTest::newRow("lines deleted") << list << order({1, 3}) << QByteArray("a 1.5\r\nc 3.5\r\n");
    QTest::newRow("every line deleted") << list << order({}) << QByteArray();
    QTest::newRow("new text") << list << text({"x", "y"}) << QByteArray("x\r\ny\r\n");
    QTest::newRow("new text without lines") << list << text({}) << QByteArray();
    QTest::newRow("new order of mixed breaks")
        << QByteArray("b\na\r\nc\r\n\r\n") << order({3, 1, 0, 2}) << QByteArray("\r\na\r\nb\r\nc\r\n");
  }

  void theFileEndStaysThroughUndoAndRedo() {
    QFETCH(QByteArray, before);
    QFETCH(WholeDocumentTool, tool);
    QFETCH(QByteArray, after);
    QsciScintilla view;
    OpenDocument document;
    document.AttachView(&view);
    Load(document, before.toStdString());
    // A file of mixed breaks is saved with one kind, but the text keeps its
    // own until it changes.
    const QByteArray saved = QByteArray::fromStdString(document.Bytes());
    const QString shown = view.text();
    QCOMPARE(shown.toUtf8(), before);
    std::size_t linesSeen = 0;
    document.RunWholeDocumentTool([&](const ToolInput& input) {
      linesSeen = input.lines.size();
      return tool(input);
    });
    QCOMPARE(linesSeen, size_t(4));
    for (int round = 0; round < 2; ++round) {
      QCOMPARE(QByteArray::fromStdString(document.Bytes()), after);
      view.undo();
      QCOMPARE(view.text(), shown);
      QCOMPARE(QByteArray::fromStdString(document.Bytes()), saved);
      QVERIFY(!document.IsModified());
      view.redo();
    }
    QCOMPARE(QByteArray::fromStdString(document.Bytes()), after);
  }

  void markerOnlyRunLeavesTextAndHistory() {
    QsciScintilla control;
    OpenDocument document;
    document.AttachView(&control);
    Load(document, "p\nq\np");
    control.insertAt(QStringLiteral("z"), 1, 0);
    document.Markers().AddMarker(1);
    document.SetModified(false);
    document.RunWholeDocumentTool([](const ToolInput& input) {
      WholeDocumentChange change;
      change.markers.emplace();
      for (size_t i = 0; i < input.lines.size(); ++i)
        if (input.lines[i] == "p" && !input.markers.HasMarker(static_cast<int>(i + 1)))
          change.markers->AddMarker(static_cast<int>(i + 1));
      return change;
    });
    QCOMPARE(document.Lines(), (wirko::Lines{"p", "zq", "p"}));
    QCOMPARE(Marked(document), QList<int>{3});
    QVERIFY(document.IsModified());
    control.undo();
    QCOMPARE(document.Lines(), (wirko::Lines{"p", "q", "p"}));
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
    document.RunWholeDocumentTool(Numbered);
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
      document.RunWholeDocumentTool(Numbered);
    }
    QCOMPARE(view.text(), QStringLiteral("kept1"));
    view.undo();  // the step's record went with the document: nothing happens
    view.insertAt(QStringLiteral("x"), 0, 0);
    QCOMPARE(view.text(), QStringLiteral("xkept1"));
  }

  // The write primitive on part of the text: one undo step, the markers on
  // their line numbers, the views' carets on their line and column; a big
  // replacement keeps only what changed.
  void replacingLinesKeepsMarkersAndCarets() {
    QsciScintilla first, second;
    OpenDocument document;
    document.AttachView(&first);
    document.AttachView(&second);
    Load(document, wirko::Utf8ToCp1250("a\r\nbb\r\ncc\r\nd"));
    document.Markers().AddMarker(3);
    first.setCursorPosition(3, 1);
    second.setCursorPosition(1, 2);
    document.ReplaceLines(2, 3, document.DocumentText({wirko::Utf8ToCp1250("ł1"), "two", "three"}));
    QCOMPARE(document.Lines(), (wirko::Lines{"a", wirko::Utf8ToCp1250("ł1"), "two", "three", "d"}));
    QCOMPARE(document.Bytes(), wirko::Utf8ToCp1250("a\r\nł1\r\ntwo\r\nthree\r\nd"));
    QCOMPARE(Marked(document), QList<int>{3});
    QVERIFY(document.IsModified());
    QCOMPARE(Caret(first), QStringLiteral("4:2"));
    QCOMPARE(Caret(second), QStringLiteral("2:3"));
    second.undo();
    QCOMPARE(first.text(), QStringLiteral("a\r\nbb\r\ncc\r\nd"));
    QVERIFY(!first.isUndoAvailable());

    std::string big;
    for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\r\n";
    big += "end";
    document.ReplaceLines(4, 4, document.DocumentText({"x"}), wirko::MarkerStore());
    document.ReplaceLines(1, 4, big);
    QCOMPARE(document.LineCount(), 20001);
    QVERIFY(document.UndoRecordBytes() < big.size() / 2);
    first.undo();
    QCOMPARE(document.Lines(), (wirko::Lines{"a", "bb", "cc", "x"}));
    QCOMPARE(document.Markers().Count(), 0);
    first.redo();
    QCOMPARE(document.Bytes(), big);
  }

  // A rewrite in pieces (from the last to the first) reads the document's
  // own line views throughout, though the text under them changes and grows
  // past the room made for it, and is one undo step.
  void rewritingInPiecesReadsTheLinesThroughout() {
    QsciScintilla view;
    OpenDocument document;
    document.AttachView(&view);
    std::string text;
    for (int i = 1; i <= 10000; ++i) text += std::to_string(i) + " 1.5\r\n";
    Load(document, text);
    document.Markers().AddMarker(5000);
    view.setCursorPosition(6000, 3);
    QCOMPARE(document.LineViews().size(), size_t(10001));  // made before the text grows
    const std::string longer(300, 'z');
    document.RewriteLines(2, 9999, 0, [&document, &longer](int from, int to, NewDocumentText& out) {
      for (int line = from; line <= to; ++line) {
        out.StartLine();
        out.Append(document.LineViews()[size_t(line - 1)]);
        out.Append(longer);
      }
    });
    const wirko::Lines lines = document.Lines();
    QCOMPARE(lines.size(), size_t(10001));
    QCOMPARE(lines[0], std::string("1 1.5"));
    for (int i = 2; i <= 9999; ++i) QCOMPARE(lines[size_t(i - 1)], std::to_string(i) + " 1.5" + longer);
    QCOMPARE(lines[9999], std::string("10000 1.5"));
    QCOMPARE(Marked(document), QList<int>{5000});
    QVERIFY(document.IsModified());
    view.undo();
    QCOMPARE(document.Bytes(), text);
    QCOMPARE(Caret(view), QStringLiteral("6001:4"));
    QVERIFY(!view.isUndoAvailable());
  }

  // A text beyond ASCII is searched a block of lines at a time, converted
  // one block after the other: it finds what the whole lines give, across
  // the blocks' borders, both ways, before and after an edit.
  void searchReadsATextBeyondAsciiInBlocks() {
    QsciScintilla view;
    OpenDocument document;
    document.AttachView(&view);
    constexpr int kLines = 150000;
    std::string text;
    for (int i = 0; i < kLines; ++i)
      text += wirko::Utf8ToCp1250(i == 65535 || i == 65536 || i == 140000 ? "ł ĄB\r\n" : "ł x\r\n");
    Load(document, text);
    const wirko::TextSearcher searcher(wirko::Utf8ToCp1250("ąb"), {});
    const wirko::LineBlocks& blocks = document.LineBlocks();
    QCOMPARE(blocks.LineCount(), size_t(kLines + 1));
    QCOMPARE(blocks.LineLength(65536), size_t(4));
    using wirko::SearchDirection;
    const auto find = [&](wirko::TextPlace caret, SearchDirection direction) {
      const wirko::TextSpan region = wirko::SearchRegion(blocks, caret, {}, {}, direction);
      const auto found = wirko::FindOccurrence(blocks, searcher, region, direction);
      return found ? QStringLiteral("%1:%2").arg(found->start.line).arg(found->start.column) : QStringLiteral("-");
    };
    const QStringList inBlocks{find({0, 0}, SearchDirection::Forward), find({65535, 3}, SearchDirection::Forward),
                               find({65536, 3}, SearchDirection::Forward), find({140000, 2}, SearchDirection::Forward),
                               find({kLines, 0}, SearchDirection::Backward),
                               find({140000, 3}, SearchDirection::Backward),
                               find({65536, 3}, SearchDirection::Backward),
                               find({65535, 3}, SearchDirection::Backward)};
    QCOMPARE(inBlocks, (QStringList{"65535:2", "65536:2", "140000:2", "140000:2", "140000:2", "65536:2",
                                    "65535:2", "-"}));
    QCOMPARE(wirko::QuickSearch(blocks, wirko::Utf8ToCp1250("ĄB")),
             wirko::QuickSearch(document.LineViews(), wirko::Utf8ToCp1250("ĄB")));
    // After an edit the blocks read the new text.
    view.insertAt(QStringLiteral("ąb"), 3, 0);
    QCOMPARE(find({0, 0}, SearchDirection::Forward), QStringLiteral("3:0"));
    QCOMPARE(wirko::ClampPlace(blocks, {3, 99}), (wirko::TextPlace{3, 5}));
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

  // Loading, saving, a change and its undo and redo each tell how far they
  // have come, the load from the start to the end of the file; a load
  // stopped half way leaves the document as it was. A text of some
  // megabytes beyond ASCII is saved in pieces to exactly its file's bytes.
  void longStepsTellTheirProgress() {
    QTemporaryDir folder;
    QsciScintilla view;
    OpenDocument document;
    document.AttachView(&view);
    NotedProgress progress;
    document.SetProgress(&progress);
    std::string bytes;
    for (int line = 1; line <= 200000; ++line)
      bytes += wirko::Utf8ToCp1250("łąka " + std::to_string(line) + " 5500123.45 żółw\r\n");
    bytes += "end";
    const QString file = folder.filePath(QStringLiteral("big.txt"));
    {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(bytes.data(), qint64(bytes.size()));
    }
    QVERIFY(!document.LoadFile(file));
    QVERIFY(progress.last > 0.99);
    const QString copy = folder.filePath(QStringLiteral("copy.txt"));
    QVERIFY(!document.SaveFile(copy, false));
    QVERIFY(progress.last > 0.99);
    {
      QFile saved(copy);
      QVERIFY(saved.open(QIODevice::ReadOnly));
      QVERIFY(saved.readAll() == QByteArray::fromStdString(bytes));
    }
    document.RunWholeDocumentTool(Numbered);
    view.undo();
    QCOMPARE(document.Bytes(), bytes);
    view.redo();
    QVERIFY(document.Line(1) != wirko::Utf8ToCp1250("łąka 1 5500123.45 żółw"));
    using K = StepKind;
    QCOMPARE(progress.kinds, (std::vector<K>{K::Load, K::Save, K::Change, K::Undo, K::Redo}));

    // Stopped after its second block: the document before it, whole.
    QVERIFY(!document.LoadFile(file));
    document.Markers().AddMarker(3);
    view.setCursorPosition(2, 4);
    {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write("other\ntext\n");
      for (int line = 0; line < 100000; ++line) out.write("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n");
    }
    progress.stopLoadAfter = 2;
    const auto stopped = document.LoadFile(file);
    QVERIFY(stopped && stopped->stopped && stopped->refused && !stopped->error);
    QCOMPARE(stopped->message, QStringLiteral("Wczytywanie pliku %1 przerwane").arg(QDir::toNativeSeparators(file)));
    QCOMPARE(document.Bytes(), bytes);
    QCOMPARE(document.LineBreak(), wirko::LineBreak::CrLf);
    QVERIFY(document.Markers().HasMarker(3));
    QCOMPARE(Caret(view), QStringLiteral("3:5"));
    QVERIFY(!progress.running);
    document.SetProgress(nullptr);
  }

  // Saved, changed by a tool, undone: unmodified again, and saved once more
  // after the undo, the redo makes it modified.
  void undoBackToTheSavedTextIsUnmodified() {
    QTemporaryDir folder;
    QsciScintilla view;
    OpenDocument document;
    document.AttachView(&view);
    Load(document, "a\nb");
    view.insertAt(QStringLiteral("x"), 0, 0);
    const QString file = folder.filePath(QStringLiteral("saved.txt"));
    QVERIFY(!document.SaveFile(file, false));
    document.RunWholeDocumentTool(Numbered);
    QVERIFY(document.IsModified());
    view.undo();
    QVERIFY(!document.IsModified());
    view.undo();
    QVERIFY(document.IsModified());
    view.redo();
    QVERIFY(!document.IsModified());
  }

  void windows1250RoundTrip() {
    QsciScintilla control;
    OpenDocument document;
    document.AttachView(&control);
    const std::string text = wirko::Utf8ToCp1250("żółw\r\nŁąka");
    Load(document, text);
    QCOMPARE(document.Line(2), wirko::Utf8ToCp1250("Łąka"));
    document.RunWholeDocumentTool(Numbered);
    QCOMPARE(document.Bytes(), wirko::Utf8ToCp1250("żółw1\r\nŁąka2"));
    control.undo();
    QCOMPARE(document.Bytes(), text);
  }
};

QTEST_MAIN(OpenDocumentTest)
#include "opendocument_test.moc"
