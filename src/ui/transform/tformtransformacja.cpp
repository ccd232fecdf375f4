/*
 * Builds the transformation dialog and runs the chosen transformation over the active editor's
 * document. Choices in the two system lists pass through ComboBoxChange, which refuses equal
 * systems, enables the correction group and stores the codes; text typed into a list goes through
 * ComboBoxTyped, which removes the choice. Each list's "typed" property links these handlers with
 * the ones that run when its field is left. BitBtn1Click requires an entry chosen in both lists,
 * then gathers everything with Options and hands it to the document.
 */
#include "transform/tformtransformacja.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/documentnumbers.h"
#include "app/mainwindow.h"
#include "app/prompter.h"
#include "core/transform/catalogue.h"
#include "editor/editorwindow.h"

namespace {

bool Is1965Zone(int index) { return index >= 0 && index < 5; }  // codes 1…5

}  // namespace

TFormTransformacja::TFormTransformacja(MainWindow* main)
    : QDialog(main, Qt::Tool | Qt::WindowStaysOnTopHint), main_(main) {
  setObjectName(QStringLiteral("FormTransformacja"));
  setWindowTitle(QStringLiteral("Transformacja między układami"));
  setFixedSize(380, 226);
  // The controls stand at fixed places sized for an 8-point dialog font.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  auto label = [this](const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->move(left, top);
    l->adjustSize();
    return l;
  };
  auto combo = [this](const char* name, int top) {
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(8, top, 209, 21);
    // Leaving the field after typing an entry's exact text would choose that
    // entry, but typed text chooses nothing: the combo's signals are held
    // while its own handler (connected in between) runs, and the choice undone.
    auto* edit = new QLineEdit(c);
    connect(edit, &QLineEdit::editingFinished, c, [c] {
      if (c->property("typed").toBool()) c->blockSignals(true);
    });
    c->setLineEdit(edit);
    connect(edit, &QLineEdit::editingFinished, c, [c, edit] {
      if (!c->property("typed").toBool()) return;
      if (c->currentIndex() >= 0) {
        // Saved first, because setting the index to -1 clears the field.
        const QString text = edit->text();
        c->setCurrentIndex(-1);
        edit->setText(text);
      }
      c->blockSignals(false);
    });
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    for (const auto& system : wirko::SystemCatalogue)
      c->addItem(QString::fromUtf8(system.entry.data(), static_cast<qsizetype>(system.entry.size())));
    // Adding entries to an empty combo selects the first one, so the choice is removed here. This
    // happens before ComboBoxChange is connected: that handler uses both lists and RadioGroup1,
    // which do not exist yet while the first list is being built. The prompt text follows the
    // index change, which would erase it.
    c->setCurrentIndex(-1);
    c->setEditText(QStringLiteral("Wybierz układ"));
    connect(c, &QComboBox::currentIndexChanged, this, [this, c](int) { ComboBoxChange(c); });
    connect(c->lineEdit(), &QLineEdit::textEdited, this,
            [this, c](const QString& text) { ComboBoxTyped(c, text); });
    return c;
  };
  auto spin = [this](const char* name, int left, int top, int value) {
    auto* s = new QSpinBox(this);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(left, top, 65, 22);
    s->setRange(1, 100);
    s->setValue(value);
    return s;
  };

  Label1 = label("Label1", QStringLiteral("Transformacja z układu:"), 8, 8);
  ComboBox1 = combo("ComboBox1", 24);
  Label2 = label("Label2", QStringLiteral("Transformacja na układ:"), 8, 48);
  ComboBox2 = combo("ComboBox2", 64);

  RadioGroup1 = new QGroupBox(QStringLiteral("Opcje korekt układu 65"), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setGeometry(8, 104, 209, 81);
  radioButtons_ = new QButtonGroup(this);
  const QString items[3] = {QStringLiteral("Bez korekt (matematyczna)"),
                            QStringLiteral("Konforemna"),
                            QStringLiteral("Ogólna (wielomianowa) - ZALECANA")};
  // The button's id is its position, which RadioGroup1Click casts straight to CorrectionOption;
  // the captions must therefore stay in the order of that enum. The tops are 18, 38 and 58.
  for (int i = 0; i < 3; ++i) {
    RadioItems[i] = new QRadioButton(items[i], RadioGroup1);
    RadioItems[i]->setGeometry(4, 18 + 20 * i, 203, 19);
    radioButtons_->addButton(RadioItems[i], i);
  }
  // Checking a button in code does not emit idClicked, so option_ is not set from here; its
  // initial value in the header has to name the same correction.
  RadioItems[wirko::CorrectionPolynomial]->setChecked(true);
  RadioGroup1->setEnabled(false);
  connect(radioButtons_, &QButtonGroup::idClicked, this, &TFormTransformacja::RadioGroup1Click);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(224, 0, 2, 185);

  Label3 = label("Label3", QStringLiteral("Dane wejściowe:"), 232, 8);
  Label4 = label("Label4", QStringLiteral("Kolumna X"), 240, 32);
  SpinEdit1 = spin("SpinEdit1", 304, 24, 2);
  Label5 = label("Label5", QStringLiteral("Kolumna Y"), 240, 56);
  Label9 = label("Label9", QStringLiteral("3"), 304, 56);
  Label6 = label("Label6", QStringLiteral("Wyniki:"), 232, 80);
  Label7 = label("Label7", QStringLiteral("Kolumna X"), 240, 104);
  SpinEdit3 = spin("SpinEdit3", 304, 96, 5);
  Label8 = label("Label8", QStringLiteral("Kolumna Y"), 240, 128);
  Label10 = label("Label10", QStringLiteral("6"), 304, 128);
  // The Y column is shown, not chosen: X 2 gives Y 3. The starting captions "3" and "6" must match
  // the spin boxes' starting values 2 and 5, since no signal updates them before the first change.
  // The label is resized because 9 to 10 needs more room.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int value) {
    Label9->setText(QString::number(value + 1));
    Label9->adjustSize();
  });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this](int value) {
    Label10->setText(QString::number(value + 1));
    Label10->adjustSize();
  });

  BitBtn1 = new QPushButton(QStringLiteral("Transformuj"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(56, 192, 137, 25);
  BitBtn1->setDefault(true);
  BitBtn3 = new QPushButton(QStringLiteral("Anuluj"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  BitBtn3->setGeometry(200, 192, 137, 25);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormTransformacja::BitBtn1Click);
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

wirko::TransformOptions TFormTransformacja::Options() const {
  wirko::TransformOptions options;
  options.inputCode = inputCode_;
  options.outputCode = outputCode_;
  options.option = option_;
  options.xColumn = SpinEdit1->value();  // Y is always the next column
  options.resultColumn = SpinEdit3->value();
  return options;
}

void TFormTransformacja::ComboBoxChange(QComboBox* changed) {
  QComboBox* other = changed == ComboBox1 ? ComboBox2 : ComboBox1;
  const int index = changed->currentIndex();
  // A real choice ends the typed state, so leaving the field will not undo it.
  if (index >= 0) changed->setProperty("typed", false);
  // The test for index >= 0 matters because two lists with nothing chosen both have -1 and would
  // otherwise count as equal.
  if (index >= 0 && index == other->currentIndex()) {
    Prompts().Notice(this, QStringLiteral("Niemożliwa transformacja między tymi samymi układami!"));
    // Take the choice back: the list shows no entry; its code keeps its old
    // value, unused while nothing is chosen.
    const QSignalBlocker blocker(changed);
    // With signals on, this would call ComboBoxChange again from within itself.
    changed->setCurrentIndex(-1);
    changed->setEditText(QString());
    return;
  }
  RadioGroup1->setEnabled(Is1965Zone(ComboBox1->currentIndex()) ||
                          Is1965Zone(ComboBox2->currentIndex()));
  // Codes start at 1, so entry 0 stores 1 and entry 4 stores 5. The conditional picks which member
  // is assigned; an index of -1 leaves both codes as they were.
  if (index >= 0) (changed == ComboBox1 ? inputCode_ : outputCode_) = index + 1;
}

void TFormTransformacja::ComboBoxTyped(QComboBox* combo, const QString& text) {
  // Typing into the list's field chooses no entry, and leaves none chosen.
  combo->setProperty("typed", true);
  // Only the keystroke that removes a choice needs the work below; later ones stop here.
  if (combo->currentIndex() < 0) return;
  QLineEdit* edit = combo->lineEdit();
  const int cursor = edit->cursorPosition();
  {
    // Signals are held because clearing the index also empties the field. The text and cursor are
    // put back first, and ComboBoxChange is then called once by hand to update the correction
    // group. Setting the text does not emit textEdited, so this method is not entered again, but
    // it moves the cursor to the end: a character typed at position 3 needs the saved position to
    // keep the cursor there.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(-1);
  }
  edit->setText(text);
  edit->setCursorPosition(cursor);
  ComboBoxChange(combo);
}

void TFormTransformacja::RadioGroup1Click(int item) {
  option_ = static_cast<wirko::CorrectionOption>(item);
}

void TFormTransformacja::BitBtn1Click() {
  // The indexes are tested rather than the codes, because a code from an earlier choice survives
  // when the list is cleared or typed into. The dialog closes after the message.
  if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) {
    Prompts().Notice(this, QStringLiteral("Wybierz układ!"));
    accept();
    return;
  }
  if (EditorWindow* editor = main_ ? main_->ActiveEditor() : nullptr) {
    // Copied into the lambda by value, so the pass works from the settings as they were at the
    // click and does not read the controls.
    const wirko::TransformOptions options = Options();
    editor->Document().RunWholeDocumentTool(
        [options](const wirko::Document& document, const wirko::MarkerStore&) {
          WholeDocumentChange change;
          change.lines = wirko::TransformLines(document.lines, options);
          return change;
        },
        UndoRule::ClearHistory);
    // Numbers of a transformation are read and written with the period, and
    // the period stays the separator for the rest of the run.
    SetDocumentDecimalSeparator('.');
  }
  // Reached without an active editor too: the dialog then closes, and neither a document nor the
  // decimal separator is changed.
  accept();
}
