// The compact records of the document's own changes, on a plain string: a
// record made while a text changes takes it back byte for byte, and its
// reverse forth again, whatever the change; and it holds little.
#include <QtTest>

#include <string>

#include "document/textrecords.h"

namespace {

// Runs change records against text held in a std::string, so that the result can be compared byte
// for byte. ChangeInPieces edits the text and gathers a PieceRecord on the way; the tests then
// apply records alternately back and forth. A record fits only the state its own change left
// behind, so the calls must strictly take turns. Line orders go through LineOrderRecord in the
// same rhythm, and the last test bounds the bytes the records hold.
class StringText final : public EditableText {
 public:
  explicit StringText(std::string text) : text_(std::move(text)) {}
  std::size_t Length() const override { return text_.size(); }
  // The view points into text_, so it holds only until the next Replace or Reserve. A length
  // running past the end is cut short, while a start past the end throws.
  std::string_view Range(std::size_t from, std::size_t length) override {
    return std::string_view(text_).substr(from, length);
  }
  void Replace(std::size_t from, std::size_t length, std::string_view bytes) override {
    text_.replace(from, length, bytes);
  }
  void Reserve(std::size_t length) override { text_.reserve(length); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Where each piece of `lines` lines starts in `text` (a start past the end
// closing the last piece).
std::vector<std::size_t> PieceStarts(const std::string& text, int lines) {
  std::vector<std::size_t> starts{0};
  int counted = 0;
  // Only '\n' counts, so a text with bare CR breaks is one piece whatever `lines` says. With two
  // lines a piece, "a\nb\nc" gives 0, 4 and 5.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && ++counted % lines == 0) starts.push_back(i + 1);
  // The end is added even when the last break has just added it: "1\n2\n" by single lines gives 0,
  // 2, 4, 4, an empty last piece. An empty text likewise gives 0, 0. Texts with equally many '\n'
  // thus get equally many pieces.
  starts.push_back(text.size());
  return starts;
}

// Changes `before` into `after` as the document rewrites its lines: pieces
// of a few lines, from the last to the first, each replaced where it
// differs. Both texts must hold as many lines.
PieceRecord ChangeInPieces(StringText& text, const std::string& after, int pieceLines) {
  // Both lists are taken before the first edit. Working from the end keeps the `from` starts
  // valid, since a replacement moves only what lies behind it.
  const std::vector<std::size_t> from = PieceStarts(text.text(), pieceLines);
  const std::vector<std::size_t> to = PieceStarts(after, pieceLines);
  PieceRecorder recorder;
  // There is one piece fewer than starts. The test comes before the decrement, so the body sees
  // the last piece first and 0 last, without the unsigned index wrapping inside it.
  for (std::size_t piece = from.size() - 1; piece-- > 0;) {
    const std::size_t start = from[piece];
    const std::string before(text.Range(start, from[piece + 1] - start));
    const std::string_view now = std::string_view(after).substr(to[piece], to[piece + 1] - to[piece]);
    // The window's offset counts from the start of the piece and serves both the old and the new
    // bytes, so what precedes it must be equal in both. An offset of 1 with lengths 2 and 0 would
    // turn "abc\n" into "a\n".
    if (const auto window = recorder.AddPiece(start, before, now))
      text.Replace(start + window->offset, window->beforeLength, now.substr(window->offset, window->afterLength));
  }
  return recorder.Finish();
}

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

}  // namespace

class TextRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  void pieceRecordTakesTheChangeBackAndForth_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("pieceLines");
    QTest::newRow("characters replaced in place")
        << QByteArray("1 5512.25 7412.50\r\n2 5513.75 7413.00\r\n3 x") << QByteArray("1 5512,25 7412,50\r\n2 5513,75 7413,00\r\n3 x")
        << 1;
    QTest::newRow("a field inserted in every line")
        << QByteArray("1 2.5 A\n2 3.5 B\n3 4.5 C\n") << QByteArray("1 2.5 2 A\n2 3.5 4 B\n3 4.5 5 C\n") << 2;
    QTest::newRow("text taken out, lines emptied")
        << QByteArray("abc\ndef\nghi") << QByteArray("a\n\nghi") << 1;
    // Two breaks become four, yet five lines a piece leave both texts a single piece, so the
    // pieces still pair up.
    QTest::newRow("a piece whose lines change in number")
        << QByteArray("one\ntwo\nthree") << QByteArray("one\nt\nw\no\nthree") << 5;
    QTest::newRow("lines deleted among those that stay")
        << QByteArray("k1\nd1\nd2\nk2\nk2\nd3\nk3") << QByteArray("k1\nk2\nk2\nk3") << 100;
    QTest::newRow("lines inserted among those that were")
        << QByteArray("k1\nk2\nk3") << QByteArray("n0\nk1\nn1\nn2\nk2\nk3\nn3") << 100;
    QTest::newRow("from nothing and") << QByteArray("") << QByteArray("new\r\ntext") << 4;
    QTest::newRow("to nothing") << QByteArray("old\rtext\r") << QByteArray("") << 4;
    QTest::newRow("breaks of a CR file") << QByteArray("a 1\rb 2\rc 3") << QByteArray("a 10\rb 2\rc 30") << 1;
    QTest::newRow("characters of two bytes") << QByteArray("\xc5\x82\xc4\x85 1\n") << QByteArray("\xc4\x85\xc5\x82 1.0\n") << 1;
    // Two such blocks and the "y" between them make 2,097,153 bytes that give way to "short".
    const std::string block(1 << 20, 'z');
    QTest::newRow("a change longer than a block")
        << QByteArray::fromStdString("x\n" + block + "y" + block + "\nz") << QByteArray("x\nshort\nz") << 9;
    // With its break each line is 100 bytes, so 200,000 unchanged bytes lie on either side of the
    // "b", and only the first and last characters of the text differ.
    std::string blankLine(99, ' ');
    blankLine += '\n';
    const std::string spaces = Repeated(blankLine, 2000);
    QTest::newRow("changes far apart")
        << QByteArray::fromStdString("a\n" + spaces + "b\n" + spaces + "c")
        << QByteArray::fromStdString("A\n" + spaces + "b\n" + spaces + "C") << 100000;
  }

  void pieceRecordTakesTheChangeBackAndForth() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, pieceLines);
    StringText text(before.toStdString());
    PieceRecord record = ChangeInPieces(text, after.toStdString(), pieceLines);
    QCOMPARE(QByteArray::fromStdString(text.text()), after);
    for (int round = 0; round < 2; ++round) {
      // Apply returns the record for the opposite direction. The second round therefore runs on
      // records that Apply made, not on the one from the recorder.
      record = record.Apply(text);
      QCOMPARE(QByteArray::fromStdString(text.text()), before);
      record = record.Apply(text);
      QCOMPARE(QByteArray::fromStdString(text.text()), after);
    }
  }

  void lineOrderRecordTakesTheOrderBackAndForth_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("lineBreak");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QByteArray>("after");
    // Each entry is the old index of the line that goes to that place: {1, 2, 0} on c, a, b gives
    // a, b, c.
    QTest::newRow("sorted") << QByteArray("c\r\na\r\nb") << QByteArray("\r\n") << QList<int>{1, 2, 0}
                            << QByteArray("a\r\nb\r\nc");
    // The closing break leaves an empty fifth line, index 4. Breaks stand only between the lines
    // kept, so the result begins with one and does not end with one.
    QTest::newRow("duplicates left out, the empty last line first")
        << QByteArray("b\nb\na\nb\n") << QByteArray("\n") << QList<int>{4, 2, 0} << QByteArray("\na\nb");
    QTest::newRow("every line left out but one") << QByteArray("x\ry\rz") << QByteArray("\r") << QList<int>{1}
                                                 << QByteArray("y");
    QTest::newRow("one empty line") << QByteArray("") << QByteArray("\r\n") << QList<int>{0} << QByteArray("");
  }

  void lineOrderRecordTakesTheOrderBackAndForth() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, lineBreak);
    QFETCH(QList<int>, order);
    QFETCH(QByteArray, after);
    QVERIFY(LineOrderRecord::HasOnlyBreak(before.toStdString(), lineBreak.toStdString()));
    StringText text(before.toStdString());
    std::optional<LineOrderRecord> record =
        LineOrderRecord::ApplyOrder(text, lineBreak.toStdString(), std::vector<std::uint32_t>(order.begin(), order.end()));
    // A failed check leaves the function here, so the record is not dereferenced when empty.
    QVERIFY(record);
    QCOMPARE(QByteArray::fromStdString(text.text()), after);
    for (int round = 0; round < 2; ++round) {
      // Unlike a piece record, this one is turned round in place: the same object serves both
      // directions.
      record->Apply(text);
      QCOMPARE(QByteArray::fromStdString(text.text()), before);
      record->Apply(text);
      QCOMPARE(QByteArray::fromStdString(text.text()), after);
    }
  }

  // An order that names a line twice or one the text lacks changes nothing;
  // a text with breaks of another kind is told apart.
  void lineOrderRefusesWhatDoesNotFit() {
    StringText text("a\nb");
    QVERIFY(!LineOrderRecord::ApplyOrder(text, "\n", {1, 1}));
    QVERIFY(!LineOrderRecord::ApplyOrder(text, "\n", {2, 0}));
    QCOMPARE(text.text(), std::string("a\nb"));
    QVERIFY(!LineOrderRecord::HasOnlyBreak("a\r\nb\nc", "\r\n"));
    QVERIFY(!LineOrderRecord::HasOnlyBreak("a\rb\r\n", "\r\n"));
    QVERIFY(!LineOrderRecord::HasOnlyBreak("a\r\nb", "\n"));
    QVERIFY(LineOrderRecord::HasOnlyBreak("a\rb", "\r"));
  }

  // What a record costs on 10^5 coordinate lines: a column inserted in every
  // line, a replacement of one character in each, a sort.
  void recordsHoldLittle() {
    std::string before, inserted, replaced;
    for (int i = 0; i < 100000; ++i) {
      const std::string number = std::to_string(i);
      before += number + " 5500" + number + ".25 7400" + number + ".50 100.0\r\n";
      // The new column takes 4 or 5 bytes a line, about 4.9 on average. The limit of 4 below is
      // thus less than the inserted text itself.
      inserted += number + " 5500" + number + ".25 7400" + number + ".50 " + std::to_string(i % 97) + ".1 100.0\r\n";
      replaced += number + " 5500" + number + ",25 7400" + number + ",50 100,0\r\n";
    }
    StringText text(before);
    const PieceRecord columns = ChangeInPieces(text, inserted, 4096);
    QVERIFY2(columns.HeldBytes() < 100000 * 4, std::to_string(columns.HeldBytes()).c_str());
    // The returned record is dropped; the call is there to bring back `before`, from which the
    // next change is measured.
    columns.Apply(text);
    const PieceRecord commas = ChangeInPieces(text, replaced, 4096);
    QVERIFY2(commas.HeldBytes() < 100000 * 4, std::to_string(commas.HeldBytes()).c_str());
    commas.Apply(text);
    // The closing break of the 100,000 lines leaves an empty last line, which the order must name
    // too if no line is to be left out.
    std::vector<std::uint32_t> reversed(100001);
    for (std::uint32_t i = 0; i < reversed.size(); ++i) reversed[i] = static_cast<std::uint32_t>(reversed.size()) - 1 - i;
    const std::optional<LineOrderRecord> sorted = LineOrderRecord::ApplyOrder(text, "\r\n", reversed);
    QVERIFY(sorted);
    // Four bytes for each line's index and 1024 for the rest: with no line dropped, there is no
    // line text that the record would need to keep.
    QVERIFY(sorted->HeldBytes() < 100001 * 4 + 1024);
  }
};

QTEST_MAIN(TextRecordsTest)
#include "textrecords_test.moc"
