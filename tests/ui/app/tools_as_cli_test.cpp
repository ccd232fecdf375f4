// Each column tool in the editor, run through its dialog on a generated
// survey list, gives the bytes wirko-cli gives for the same file: the same
// core function behind both frames, with the options the dialog hands over.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/documentnumbers.h"
#include "cli/cli.h"
#include "columns/anglenotationdialog.h"
#include "columns/arithmeticdialog.h"
#include "columns/renumberdialog.h"
#include "columns/roundingdialog.h"
#include "common/mainwindowfixture.h"
#include "lines/columnmarkdialog.h"
#include "rearrange/reordercolumnsdialog.h"
#include "rearrange/sortdialog.h"
#include "transform/transformdialog.h"

namespace {

// A point list of a few thousand lines as people write them: point numbers
// with prefixes, leading zeros and suffixes, numbers with signs, exponents
// and the other separator, missing and extra fields, tabulators, headings,
// blank lines and Polish letters, and points of the 2000 zone 7 for the
// transformation; CR LF, ending with a line break. (A generator of its own:
// the standard library's engines clash with the static Qt for Windows's
// own in one program.)
class SurveyLines {
 public:
  // One xorshift step on the state, then the remainder by n: the result lies in 0 to n - 1, so n
  // must be at least 1. Every call moves the state on, so adding or removing a call changes the
  // text generated after it.
  int Below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<int>(state_ % static_cast<std::uint64_t>(n));
  }
  // N is taken from the braced list. Repeating an entry raises its share: of {"", "", "", "-",
  // "+"} three draws in five give no sign.
  template <std::size_t N>
  const char* Any(const char* const (&choices)[N]) { return choices[Below(static_cast<int>(N))]; }

  std::string Number() {
    std::string text = Any({"", "", "", "-", "+"});
    // One number in three is drawn from 0 to 99, the others from 0 to 9999999, so equal whole
    // parts turn up beside long ones.
    text += std::to_string(Below(Below(3) == 0 ? 100 : 10000000));
    // Five in six get a fraction of three digits, 100 to 999, and one in five of these has the
    // comma instead of the period.
    if (Below(6) > 0) text += Any({".", ".", ".", ".", ","}) + std::to_string(100 + Below(900));
    if (Below(30) == 0) text += Any({"E2", "e-3"});
    return text;
  }
  std::string Line() {
    // Four of the 25 outcomes give a line that is no point: empty, blanks, a heading, or text with
    // bytes outside ASCII.
    switch (Below(25)) {
      case 0: return "";
      case 1: return Any({" ", "\t", "  \t "});
      case 2: return "NR X Y H KOD";
      case 3: return "Pomiar \xA3\xB9ka";
      default: break;
    }
    // Half of the numbers come from a range of 50 and half from a range of 5000, so that column 1
    // holds both repeated and single values, which removing and marking duplicates need.
    std::string id = std::string(Any({"", "", "", "P", "p", "12A", "\xAF"})) + Any({"", "", "0", "00"}) +
                     std::to_string(Below(Below(2) == 0 ? 50 : 5000)) + Any({"", "", "", "a", "/1"});
    std::string fields[] = {id, Number(), Number(), Number(), Any({"KR", "SL", "ZL", "###", "\xB9"})};
    if (Below(3) == 0) {  // a point of the zone, with whole degrees and minutes after it
      fields[1] = std::to_string(5700000 + Below(90000)) + ".123";
      fields[2] = std::to_string(7450000 + Below(90000)) + ".4";
      // The space makes two columns of this field: "123 45" puts the degrees in column 4 and the
      // minutes in column 5, and the code moves to column 6.
      fields[3] = std::to_string(Below(360)) + ' ' + std::to_string(Below(60));
    }
    // A quarter of the lines get 0 to 5 fields, the others all 5. With 0 fields the line is empty
    // or holds one blank.
    const int count = Below(4) == 0 ? Below(6) : 5;
    std::string line = Below(6) == 0 ? Any({" ", "\t"}) : "";
    for (int i = 0; i < count; ++i) line += (i > 0 ? Any({" ", " ", "  ", "\t", " \t"}) : "") + fields[i];
    return line;
  }

 private:
  // Must not be zero: shifts and exclusive ors would keep it zero and Below would return nothing
  // but 0. The fixed start makes every new SurveyLines repeat the same lines.
  std::uint64_t state_ = 0x9E3779B97F4A7C15u;
};

QByteArray SurveyFile() {
  SurveyLines survey;
  std::string text;
  for (int i = 0; i < 9000; ++i) text += survey.Line() + "\r\n";
  return QByteArray::fromStdString(text);
}

// wirko-cli with the arguments, in this process: its standard output.
std::string Cli(std::vector<std::string> args) {
  std::ostringstream out;
  // std::cout writes into out while the program runs. The former buffer is put back before the
  // return, because out is destroyed there and std::cout would keep a dead buffer.
  std::streambuf* const kept = std::cout.rdbuf(out.rdbuf());
  const int status = wirko::cli::RunProgram(args);
  std::cout.rdbuf(kept);
  // A status other than 0 is logged and the output returned all the same; the caller's comparison
  // decides the test.
  if (status != 0) qWarning("wirko-cli exited with %d", status);
  return out.str();
}

}  // namespace

// Qt Test runs init and cleanup around each test function, so each one starts from a newly written
// survey file. A test opens the file with Window, lets Run fill in and confirm the dialog, and
// hands the window and the output of CliOnFile to Compare. The options on the command line must
// say the same as the widgets set before it.
class ToolsAsCliTest : public QObject, MainWindowFixture {
  Q_OBJECT

 private slots:
  void init() {
    // Set again for each test, so that a separator left by an earlier one does not carry over.
    SetDocumentDecimalSeparator('.');
    Start();
    file_ = dir.filePath(QStringLiteral("pomiar.txt"));
    QVERIFY(WriteFileBytes(file_, SurveyFile()));
  }
  void cleanup() {
    // The tools leave their documents modified; with the flag cleared on each window, Stop meets
    // no unsaved changes.
    for (EditorWindow* editor : main->EditorWindows()) editor->Document().SetModified(false);
    Stop();
  }

  void sortByColumns();
  void columnsComputeAndRenumber();
  void markingByColumnAndTakingMarkedLines();
  void resultsInPlace();

 private:
  // A window on the file, its lines first..last (1-based) selected when given
  // (a selection that ends at the start of a line takes that line too).
  EditorWindow* Window(int first = 0, int last = 0) {
    // The comparison needs the file's own contents here, not the result of the tool run before,
    // since wirko-cli starts from the file too.
    EditorWindow* editor = main->OpenEditorWindow(file_);
    if (first > 0) editor->Control()->setSelection(first - 1, 0, last - 1, 0);
    return editor;
  }
  template <typename Dialog>
  void Run(const char* action, std::function<void(Dialog*)> fill) {
    // The answer is set up before the action is triggered, because the modal dialog opens and
    // closes inside trigger(). Once Run returns, the document can be compared.
    WhenModalShown<Dialog>([fill](Dialog* dialog) {
      fill(dialog);
      dialog->okButton->click();
    });
    main->Action(QLatin1String(action))->trigger();
  }
  // The same tool in wirko-cli on the file.
  std::string CliOnFile(std::vector<std::string> args) {
    // The path goes last. The file on disk is read, so unsaved changes in the editor window play
    // no part.
    args.push_back(file_.toStdString());
    return Cli(std::move(args));
  }
  void Compare(EditorWindow* editor, const std::string& cli, const char* what) {
    const std::string bytes = editor->Document().Bytes();
    // Empty output fails by itself, so that a command that printed nothing cannot match an empty
    // document. A failed check returns from this helper, not from the test, which goes on to its
    // next step.
    QVERIFY2(!cli.empty(), what);
    QVERIFY2(bytes == cli, what);
  }

  QString file_;
};

void ToolsAsCliTest::sortByColumns() {
  struct Case {
    int first, last;  // the selected lines, or none
    std::vector<std::string> args;
  } cases[] = {
      {0, 0, {"sort", "--key", "1:id", "--key", "2:number:desc", "--remove-duplicates"}},
      {10, 2500, {"sort", "--key", "5", "--key", "4:number", "--key", "1:id:desc", "--lines", "10:2500"}},
  };
  for (const Case& c : cases) {
    EditorWindow* editor = Window(c.first, c.last);
    Run<SortDialog>("Sortuj", [&c](SortDialog* dialog) {
      // Tells the case without a selection from the other one; it is not a line number.
      const bool first = c.first == 0;
      dialog->removeDuplicates->setChecked(first);
      dialog->keys[0].column->setValue(first ? 1 : 5);
      // Kind 0 is a key written without a kind, 1 is number and 2 is id; direction 1 is desc. So
      // "2:number:desc" is column 2, kind 1, direction 1.
      dialog->keys[0].kind->setCurrentIndex(first ? 2 : 0);
      dialog->keys[0].direction->setCurrentIndex(0);
      dialog->keys[1].column->setValue(first ? 2 : 4);
      dialog->keys[1].kind->setCurrentIndex(1);
      dialog->keys[1].direction->setCurrentIndex(first ? 1 : 0);
      // Column 0 leaves the third key out: the first case has two keys on its command line.
      dialog->keys[2].column->setValue(first ? 0 : 1);
      dialog->keys[2].kind->setCurrentIndex(2);
      dialog->keys[2].direction->setCurrentIndex(1);
    });
    // args[2] is the first key, "1:id" or "5", and names the case in a failure message.
    Compare(editor, CliOnFile(c.args), c.args[2].c_str());
  }
}

void ToolsAsCliTest::columnsComputeAndRenumber() {
  EditorWindow* editor = Window();
  Run<ReorderColumnsDialog>("Kolumny", [](ReorderColumnsDialog* dialog) {
    dialog->columnList->setText(QStringLiteral("1,3,2,4-"));
    dialog->byCharacter->setChecked(true);
    dialog->separatorCharacter->setText(QStringLiteral(";"));
  });
  Compare(editor, CliOnFile({"columns", "1,3,2,4-", "--separator", ";"}), "columns");

  editor = Window(7, 1999);
  Run<ArithmeticDialog>("Dzialania", [](ArithmeticDialog* dialog) {
    dialog->column->setValue(2);
    dialog->add->setChecked(true);
    dialog->operand->setText(QStringLiteral("-0.0005"));
  });
  // (compute has no --lines: the other lines are taken from the file as they are.)
  std::string cli = CliOnFile({"compute", "--column", "2", "--add", "-0.0005"});
  {
    // SurveyFile generates the file's lines anew. Putting them into the computed ones by index
    // relies on compute keeping the number of lines.
    const wirko::Document original = wirko::ParseDocument(SurveyFile().toStdString());
    wirko::Document computed = wirko::ParseDocument(cli);
    for (std::size_t i = 0; i < original.lines.size(); ++i)
      if (i + 1 < 7 || i + 1 > 1999) computed.lines[i] = original.lines[i];
    cli = wirko::SerializeDocument(computed.lines, computed.lineBreak);
  }
  Compare(editor, cli, "compute on lines 7 to 1999");

  editor = Window();
  Run<ArithmeticDialog>("Dzialania", [](ArithmeticDialog* dialog) {
    dialog->column->setValue(4);
    dialog->multiply->setChecked(true);
    dialog->operand->setText(QStringLiteral("0.5"));
    // rounded with decimals answers to --decimals, and inserted with resultColumn to
    // --result-column.
    dialog->rounded->setChecked(true);
    dialog->decimals->setValue(2);
    dialog->inserted->setChecked(true);
    dialog->resultColumn->setValue(3);
  });
  Compare(editor, CliOnFile({"compute", "--column", "4", "--multiply", "0.5", "--decimals", "2", "--result-column", "3"}),
          "compute --multiply");

  editor = Window(100, 8500);
  Run<RenumberDialog>("Numeruj", [](RenumberDialog* dialog) {
    dialog->column->setValue(1);
    dialog->bySequence->setChecked(true);
    dialog->start->setText(QStringLiteral("P007"));
    dialog->step->setValue(3);
  });
  Compare(editor, CliOnFile({"renumber", "--column", "1", "--start", "P007", "--step", "3", "--lines", "100:8500"}),
          "renumber --start");

  const QString map = dir.filePath(QStringLiteral("zamiana.txt"));
  // The first word of each map line is one that occurs in column 5: KR is a code, 0 and 1 are
  // minutes of the zone points. SL, which replaces KR, is itself a code in the file.
  QVERIFY(WriteFileBytes(map, "0 X0\r\n1 X1\r\nKR SL\r\n"));
  editor = Window();
  Run<RenumberDialog>("Numeruj", [&map](RenumberDialog* dialog) {
    dialog->column->setValue(5);
    dialog->byMap->setChecked(true);
    dialog->mapFile->setText(map);
  });
  Compare(editor, CliOnFile({"renumber", "--column", "5", "--map", map.toStdString()}), "renumber --map");
}

void ToolsAsCliTest::markingByColumnAndTakingMarkedLines() {
  for (const auto& [action, tool] : {std::pair("DuplikatyKolumny", "duplicates"), std::pair("PojedynczeKolumny", "singles")}) {
    EditorWindow* editor = Window();
    Run<ColumnMarkDialog>(action, [](ColumnMarkDialog* dialog) { dialog->column->setValue(1); });
    std::string marked;
    // Without --keep or --delete, mark prints the line numbers, one to a line; the same text is
    // built here from the editor's markers.
    for (int line : MarkedLines(editor)) marked += std::to_string(line) + '\n';
    QVERIFY2(marked == CliOnFile({"mark", tool, "--column", "1"}), tool);
    // Without markers both lists would be empty and equal, so the check above proves something
    // only together with this one.
    QVERIFY(editor->MarkerCount() > 0);

    main->Action(QStringLiteral("MarkerKopiujDoPliku"))->trigger();
    EditorWindow* copied = main->ActiveEditor();
    QVERIFY(copied != editor);
    QVERIFY(copied->Document().IsModified());
    Compare(copied, CliOnFile({"mark", tool, "--column", "1", "--keep"}), "copied");
    // Copying made the new window the active one, and the actions work on the active window, so
    // the source is brought back before the cut.
    main->ActivateEditor(editor);
    main->Action(QStringLiteral("MarkerWytnijDoPliku"))->trigger();
    Compare(main->ActiveEditor(), CliOnFile({"mark", tool, "--column", "1", "--keep"}), "cut");
    // The cut splits the file in two: the new window has the lines of --keep, the source is left
    // with those of --delete, and the markers go with the lines.
    Compare(editor, CliOnFile({"mark", tool, "--column", "1", "--delete"}), "cut from");
    QCOMPARE(editor->MarkerCount(), 0);
  }
}

void ToolsAsCliTest::resultsInPlace() {
  EditorWindow* editor = Window();
  Run<RoundingDialog>("Zaokraglij", [](RoundingDialog* dialog) {
    dialog->SourceColumn->setValue(3);
    dialog->Decimals->setValue(1);
    dialog->InPlace->setChecked(true);
  });
  Compare(editor, CliOnFile({"round", "--column", "3", "--decimals", "1", "--replace"}), "round");

  editor = Window();
  Run<AngleNotationDialog>("StopnieDzies", [](AngleNotationDialog* dialog) {
    dialog->DoDziesietne->setChecked(true);
    dialog->SpinStopnie->setValue(4);
    dialog->InPlace->setChecked(true);
  });
  Compare(editor, CliOnFile({"dms", "--to-decimal", "--degrees-column", "4", "--replace"}), "dms --to-decimal");

  editor = Window();
  Run<AngleNotationDialog>("StopnieDzies", [](AngleNotationDialog* dialog) {
    // A failed check leaves this function only; Run still clicks OK, so the dialog does not stay
    // open.
    QVERIFY(dialog->InPlace->isChecked());  // as last chosen
    dialog->InPlace->setChecked(false);
    dialog->DoSSMMSS->setChecked(true);
    // The degrees column is not set here: it still holds 4 from the run before, hence
    // --degrees-column 4 below.
    dialog->SpinDziesietne->setValue(2);
  });
  Compare(editor, CliOnFile({"dms", "--to-dms", "--decimal-column", "2", "--degrees-column", "4"}),
          "dms --to-dms, inserted");

  editor = Window();
  // Run does not fit this dialog, which is confirmed with TransformButton instead of okButton.
  WhenModalShown<TransformDialog>([](TransformDialog* dialog) {
    // The lists count from 0 and the options from 1: index 7 is --from 8, index 9 is --to 10.
    dialog->InputSystem->setCurrentIndex(7);    // 2000 zone 7
    dialog->OutputSystem->setCurrentIndex(9);   // 1992
    dialog->ResultsInPlace->setChecked(true);
    dialog->TransformButton->click();
  });
  main->Action(QStringLiteral("Transf"))->trigger();
  Compare(editor, CliOnFile({"transform", "--from", "8", "--to", "10", "--replace"}), "transform");
}

QTEST_MAIN(ToolsAsCliTest)
#include "tools_as_cli_test.moc"
