// The file's end is not a line in the editor either: every tool works on a
// file that ends with a line break as on the same file without it, the file
// keeps its one final line break, and the empty last line it shows is never
// rewritten, moved, marked or deleted.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <functional>

#include "base/documentnumbers.h"
#include "columns/anglenotationdialog.h"
#include "columns/roundingdialog.h"
#include "columns/sheetdialog.h"
#include "common/mainwindowfixture.h"
#include "package/validationform.h"
#include "rearrange/arrangecolumnsdialog.h"
#include "rearrange/blockfilldialog.h"
#include "rearrange/sortdialog.h"
#include "transform/transformdialog.h"

namespace {

// Data lines with an empty line, a blank one, a tabulator and a repeat.
const QByteArray kLines =
    "3 5500000.50 7400000.25 12.5\r\n"
    "\r\n"
    "1 5500001.00 7400001.00 399\r\n"
    "   \r\n"
    "2\t5500002.75  7400002.5 P\r\n"
    "1 5500001.00 7400001.00 399\r\n"
    "10 5605000 4500000 7";

}  // namespace

class FileEndUiTest : public QObject {
  Q_OBJECT
  MainWindowFixture f;
  EditorWindow* plain = nullptr;  // the lines, no final break
  EditorWindow* ended = nullptr;  // the same lines and a final break

  // Runs the action on a window, answering its modal dialog (if any).
  template <typename Dialog>
  void Run(EditorWindow* editor, const char* action, std::function<void(Dialog*)> answer) {
    WhenModalShown<Dialog>(answer);
    Run(editor, action);
  }
  void Run(EditorWindow* editor, const char* action) {
    f.main->ActivateEditor(editor);
    QTRY_COMPARE(f.main->ActiveEditor(), editor);
    f.main->IdleStep();
    QVERIFY2(f.main->Action(QLatin1String(action))->isEnabled(), action);
    f.main->Action(QLatin1String(action))->trigger();
  }

  // Both windows after the same command: the same text but for the final
  // line break, which is still there, and the same markers.
  void Compare(const char* what) {
    const std::string a = plain->Document().Bytes(), b = ended->Document().Bytes();
    QVERIFY2(b == (a.empty() ? std::string() : a + "\r\n"), what);
    QCOMPARE(ended->LineCount(), a.empty() ? 1 : plain->LineCount() + 1);
    QCOMPARE(MarkedLines(ended), MarkedLines(plain));
  }

 private slots:
  void init() {
    SetDocumentDecimalSeparator('.');
    f.Start();
    plain = f.Open("plain.txt", kLines);
    ended = f.Open("ended.txt", kLines + "\r\n");
    QVERIFY(plain && ended);
    QCOMPARE(ended->LineCount(), plain->LineCount() + 1);  // the empty last line is shown
  }
  void cleanup() {
    for (EditorWindow* editor : f.main->EditorWindows()) editor->Document().SetModified(false);
    f.Stop();
  }

  void columnToolsAndTransformation() {
    for (EditorWindow* editor : {plain, ended}) {
      Run<RoundingDialog>(editor, "Zaokraglij", [](RoundingDialog* d) {
        d->SourceColumn->setValue(2);
        d->ResultColumn->setValue(9);
        d->okButton->click();
      });
      Run<AngleNotationDialog>(editor, "StopnieDzies", [](AngleNotationDialog* d) {
        d->SpinDziesietne->setValue(4);
        d->okButton->click();
      });
      Run<SheetDialog>(editor, "Godla", [](SheetDialog* d) { d->okButton->click(); });
      Run<TransformDialog>(editor, "Transf", [](TransformDialog* d) {
        d->InputSystem->setCurrentIndex(7);
        d->OutputSystem->setCurrentIndex(9);
        d->TransformButton->click();
      });
    }
    Compare("column tools");
    QVERIFY(!ended->Document().Line(ended->LineCount() - 1).empty());
  }

  void sortingArrangementAndTabulators() {
    for (bool numbers : {false, true}) {
      for (EditorWindow* editor : {plain, ended}) {
        Run<SortDialog>(editor, "Sortuj", [numbers](SortDialog* d) {
          (numbers ? d->asNumbers : d->asTexts)->setChecked(true);
          d->removeDuplicates->setChecked(numbers);
          d->okButton->click();
        });
      }
      Compare(numbers ? "sort by numbers" : "sort as texts");
    }
    f.prompter->answers.enqueue(QMessageBox::Ok);
    f.prompter->answers.enqueue(QMessageBox::Ok);
    for (EditorWindow* editor : {plain, ended}) {
      Run(editor, "TAB_SPAC");
      Run<ArrangeColumnsDialog>(editor, "Uporzadkuj", [](ArrangeColumnsDialog* d) {
        d->bySpaces->setChecked(true);
        d->okButton->click();
      });
    }
    Compare("arrangement and tabulators");
  }

  // A selection that reaches the file's end sorts the lines before it.
  void selectionReachingTheEnd() {
    SetDocumentLines(ended, {"c", "b", "a", ""});
    ended->Control()->setSelection(1, 0, 3, 0);
    Run<SortDialog>(ended, "Sortuj", [](SortDialog* d) {
      d->asTexts->setChecked(true);
      d->okButton->click();
    });
    QCOMPARE(QByteArray::fromStdString(ended->Document().Bytes()), QByteArray("c\r\na\r\nb\r\n"));
  }

  void markingToolsAndDeletingMarkedLines() {
    const char* const tools[] = {"usun_dupl", "zostaw_dupl", "usunpuste", "usun_tekst", "zostaw_tekst"};
    for (const char* tool : tools) {
      const bool asksText = QByteArray(tool).endsWith("_tekst");
      for (EditorWindow* editor : {plain, ended}) {
        if (asksText) f.prompter->inputs.enqueue(QStringLiteral("5"));
        Run(editor, tool);
      }
      Compare(tool);
      QVERIFY2(!ended->HasMarker(ended->LineCount()), tool);
    }
    for (EditorWindow* editor : {plain, ended}) Run(editor, "MarkeryOdwroc");
    Compare("inverted markers");
    QVERIFY(!ended->HasMarker(ended->LineCount()));
    // The blank lines marked and deleted: the file's end stays.
    for (EditorWindow* editor : {plain, ended}) {
      Run(editor, "usunpuste");
      f.prompter->answers.enqueue(QMessageBox::Yes);
      Run(editor, "MarkerUsunLinieZMarkerami");
    }
    Compare("blank lines deleted");
    QCOMPARE(ended->LineCount(), 6);
    // Every line marked and deleted: nothing is left, not even the break.
    for (EditorWindow* editor : {plain, ended}) {
      f.prompter->inputs.enqueue(QStringLiteral("\u0105"));
      Run(editor, "zostaw_tekst");
      f.prompter->answers.enqueue(QMessageBox::Yes);
      Run(editor, "MarkerUsunLinieZMarkerami");
    }
    Compare("every line deleted");
    QCOMPARE(ended->Document().Bytes(), std::string());
  }

  // A file of one line break holds one empty line, which the tools see.
  void oneLineBreakIsOneEmptyLine() {
    SetDocumentLines(ended, {"", ""});
    Run(ended, "usunpuste");
    QCOMPARE(MarkedLines(ended), QList<int>{1});
    Run(ended, "zostaw_dupl");
    QCOMPARE(MarkedLines(ended), QList<int>{1});
  }

  void validationStopsAtTheLastLine() {
    SetDocumentLines(ended, {"1 2 3", "4 5 x", ""});
    ended->SetCaret(2, 1);
    Run(ended, "SPRXY");
    ValidationWindow* form = SprForm();
    QVERIFY(form != nullptr);
    form->BtnSprawdz->click();
    QCOMPARE(ended->CaretLine(), 2);
    // The fault on the last line is found again by "Pomiń".
    form->BtnPomin->click();
    QCOMPARE(ended->CaretLine(), 2);
    QVERIFY(!form->FaultText().isEmpty());
    form->BtnAnuluj->click();
  }

  void wholeColumnAndBlockFill() {
    SetDocumentLines(ended, {"ab", "cd", ""});
    ended->SetCaret(1, 2);
    Run(ended, "Blok_ZaznaczKolumne");
    QsciScintilla* control = ended->Control();
    const long caret = control->SendScintilla(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONCARET);
    QCOMPARE(control->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret), 1);  // line 2
    // A column block drawn down to the file's end fills the lines above it.
    ended->SelectColumnBlock(1, 1, 3, 2);
    Run<BlockFillDialog>(ended, "wypelnij", [](BlockFillDialog* d) {
      d->textField->setText(QStringLiteral("X"));
      d->okButton->click();
    });
    QCOMPARE(QByteArray::fromStdString(ended->Document().Bytes()), QByteArray("Xab\r\nXcd\r\n"));
  }
};

QTEST_MAIN(FileEndUiTest)
#include "file_end_ui_test.moc"
