// The block fill computes the document the editor control's own paste would
// give; here the control really pastes the same text (column paste for a
// column block, plain paste for normal and line selections) on random small
// documents with short lines, tabulators and selections reaching into virtual
// space, at a few font sizes (a block's edge in a tabulator's very middle
// follows the font's widths), and both results must agree.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <random>

#include "core/rearrange/block_fill.h"
#include "editor/edcontrol.h"

namespace {

using Sci = QsciScintillaBase;

// A control set up as the editor sets up its own.
void Configure(QsciScintilla& ed, int fontSize) {
  EnsureEditorFont();
  ed.setFont(QFont(QStringLiteral("Courier New"), fontSize));
  ed.setUtf8(true);
  ed.setTabWidth(14);
  ed.setIndentationsUseTabs(false);
  ed.SendScintilla(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
  ed.SendScintilla(Sci::SCI_SETVIRTUALSPACEOPTIONS,
                   Sci::SCVS_RECTANGULARSELECTION | Sci::SCVS_USERACCESSIBLE);
}

QString Joined(const wirko::Lines& lines) {
  QStringList out;
  for (const std::string& line : lines) out << QString::fromLatin1(line.data(), static_cast<int>(line.size()));
  return out.join(QStringLiteral("\r\n"));
}

// (position, virtual space) of a 0-based screen column in a 0-based line.
std::pair<long, long> AtScreenColumn(QsciScintilla& ed, long line, long column) {
  const long pos = ed.SendScintilla(Sci::SCI_FINDCOLUMN, line, column);
  const long reached = ed.SendScintilla(Sci::SCI_GETCOLUMN, pos);
  const bool atEnd = pos == ed.SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
  return {pos, atEnd ? std::max(0L, column - reached) : 0L};
}

// 1-based line and 1-based screen column of a place.
wirko::TextPosition ScreenPlace(QsciScintilla& ed, long pos, long virtualSpace) {
  return {static_cast<int>(ed.SendScintilla(Sci::SCI_LINEFROMPOSITION, pos)) + 1,
          static_cast<int>(ed.SendScintilla(Sci::SCI_GETCOLUMN, pos) + virtualSpace) + 1};
}

// 1-based line and 1-based character column of a place.
wirko::TextPosition CharacterPlace(QsciScintilla& ed, long pos, long virtualSpace) {
  const long line = ed.SendScintilla(Sci::SCI_LINEFROMPOSITION, pos);
  const long start = ed.SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
  return {static_cast<int>(line) + 1, static_cast<int>(pos - start + virtualSpace) + 1};
}

// The selected text as the editor reads it: none when no character is
// selected (QScintilla's own flag follows only once events have run).
QString SelectedText(QsciScintilla& ed) {
  if (ed.SendScintilla(Sci::SCI_GETSELECTIONEMPTY)) return QString();
  QByteArray text(static_cast<int>(ed.SendScintilla(Sci::SCI_GETSELTEXT, 0L, static_cast<void*>(nullptr))) + 1, '\0');
  ed.SendScintilla(Sci::SCI_GETSELTEXT, 0L, static_cast<void*>(text.data()));
  return QString::fromUtf8(text.constData());
}

}  // namespace

class BlockFillControlTest : public QObject {
  Q_OBJECT

 private slots:
  void agreesWithTheControlsOwnPaste_data();
  void agreesWithTheControlsOwnPaste();
};

void BlockFillControlTest::agreesWithTheControlsOwnPaste_data() {
  QTest::addColumn<int>("fontSize");
  for (const int size : {10, 9, 13}) QTest::addRow("%d pt", size) << size;
}

void BlockFillControlTest::agreesWithTheControlsOwnPaste() {
  QFETCH(int, fontSize);
  QsciScintilla ed;
  Configure(ed, fontSize);
  ed.resize(800, 400);
  ed.show();
  std::mt19937 random(26);
  const std::string alphabet = "ab  \t";
  for (int round = 0; round < 3000; ++round) {
    wirko::Lines lines(1 + random() % 5);
    for (std::string& line : lines) {
      line.resize(random() % 22);
      for (char& c : line) c = alphabet[random() % alphabet.size()];
    }
    ed.setText(Joined(lines));
    const int mode = static_cast<int>(random() % 4);
    const bool column = mode >= 2;
    const long lastLine = static_cast<long>(lines.size()) - 1;
    auto [anchor, anchorSpace] = AtScreenColumn(ed, random() % (lastLine + 1), random() % 30);
    auto [caret, caretSpace] = AtScreenColumn(ed, random() % (lastLine + 1), random() % 30);

    wirko::TextSelection selection;
    if (column) {
      ed.SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_RECTANGLE);
      ed.SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONANCHOR, anchor);
      ed.SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, anchorSpace);
      ed.SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONCARET, caret);
      ed.SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, caretSpace);
      selection = {wirko::SelectionMode::Column,
                   ScreenPlace(ed, ed.SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONANCHOR),
                               ed.SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE)),
                   ScreenPlace(ed, ed.SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONCARET),
                               ed.SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE))};
    } else if (mode == 1) {
      // A line selection goes to the fill as the range of text it holds.
      ed.SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_LINES);
      ed.SendScintilla(Sci::SCI_SETANCHOR, anchor);
      ed.SendScintilla(Sci::SCI_SETCURRENTPOS, caret);
      selection = {wirko::SelectionMode::Normal,
                   CharacterPlace(ed, ed.SendScintilla(Sci::SCI_GETSELECTIONSTART), 0),
                   CharacterPlace(ed, ed.SendScintilla(Sci::SCI_GETSELECTIONEND), 0)};
    } else {
      ed.SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_STREAM);
      ed.SendScintilla(Sci::SCI_SETSELECTION, caret, anchor);
      ed.SendScintilla(Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, anchorSpace);
      ed.SendScintilla(Sci::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, caretSpace);
      selection = {wirko::SelectionMode::Normal, CharacterPlace(ed, anchor, anchorSpace),
                   CharacterPlace(ed, caret, caretSpace)};
    }
    const QString selected = SelectedText(ed);
    const int n = wirko::SelectedLineCount(lines, selection);
    const QString context = QStringLiteral("round %1: [%2] %3,%4 - %5,%6 ")
                                .arg(round)
                                .arg(Joined(lines))
                                .arg(selection.anchor.line)
                                .arg(selection.anchor.column)
                                .arg(selection.caret.line)
                                .arg(selection.caret.column);
    QVERIFY2((n == 0) == selected.isEmpty(), qPrintable(context + selected));
    if (n == 0) continue;
    QCOMPARE(selected.count(QStringLiteral("\r\n")) + (selected.endsWith(QStringLiteral("\r\n")) ? 0 : 1), n);

    std::vector<std::string> fill = wirko::FillWithNumbers({static_cast<int>(random() % 200) - 100, 
                                                            static_cast<int>(random() % 50) - 25}, n);
    if (random() % 3 == 0) fill = wirko::FillWithText(random() % 2 ? "XY" : "", n);
    const bool replace = random() % 2;
    const wirko::BlockFillResult expected = wirko::FillBlock(lines, selection, fill, replace);

    // The text the fill would paste: each fill line, the block's own line
    // after it unless it is replaced, and a line break.
    const QStringList selectedLines = selected.split(QStringLiteral("\r\n"));
    QString paste;
    for (int k = 0; k < n; ++k)
      paste += QString::fromStdString(fill[static_cast<size_t>(k)]) +
               (replace ? QString() : selectedLines[k]) + QStringLiteral("\r\n");
    auto* data = new QMimeData;
    data->setText(paste);
    if (column) data->setData(QStringLiteral("text/x-qscintilla-rectangular"), QByteArray());
    QApplication::clipboard()->setMimeData(data);
    ed.paste();

    const long pos = ed.SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long space = ed.SendScintilla(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE,
                                        ed.SendScintilla(Sci::SCI_GETMAINSELECTION));
    QVERIFY2(ed.text() == Joined(expected.lines),
             qPrintable(context + QStringLiteral(" -> ") + ed.text() + QStringLiteral(" / ") +
                        Joined(expected.lines)));
    const wirko::TextPosition caretPlace = CharacterPlace(ed, pos, space);
    QVERIFY2(caretPlace == expected.caret,
             qPrintable(context + QStringLiteral(" caret %1,%2 / %3,%4")
                                      .arg(caretPlace.line)
                                      .arg(caretPlace.column)
                                      .arg(expected.caret.line)
                                      .arg(expected.caret.column)));
  }
}

QTEST_MAIN(BlockFillControlTest)
#include "block_fill_control_test.moc"
