/*
 * Lets the user pick two coordinate systems, a correction option and the columns, and gives them
 * out through Options(). Each combo reports to SystemChosen() or SystemTyped(), which keep the
 * stored codes, the correction group and the combo's "typed" property in step with what the lists
 * show. A code can outlast its choice, so SystemsChosen() looks at the lists and has to be asked
 * before Options() is used. The constant at the end names the dialog and the line function for the
 * "Transf" command.
 */
#include "transform/transformdialog.h"

#include <algorithm>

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

#include "app/linetoolcommand.h"
#include "base/documentnumbers.h"
#include "base/prompter.h"
#include "core/transform/catalogue.h"

namespace {

// The index is a combo's entry counted from 0, or -1 with nothing chosen, which fails the first
// test.
bool Is1965Zone(int index) { return index >= 0 && index < 5; }  // codes 1…5

}  // namespace

TransformDialog::TransformDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FormTransformacja"));
  setWindowTitle(QStringLiteral("Transformacja między układami"));
  setFixedSize(380, 226);
  // The controls stand at fixed places sized for an 8-point dialog font.
  QFont small = font();
  // Set before the labels are made, so that their adjustSize() measures the text in this font.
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
    // The combo connects its own editingFinished handler in this call, and slots run in the order
    // of connection. Moved above the first connect or below the second, the call would let that
    // handler run with signals on.
    c->setLineEdit(edit);
    connect(edit, &QLineEdit::editingFinished, c, [c, edit] {
      if (!c->property("typed").toBool()) return;
      if (c->currentIndex() >= 0) {
        const QString text = edit->text();
        // Clearing the index empties the field as well, so the typed text is saved first and put
        // back after.
        c->setCurrentIndex(-1);
        edit->setText(text);
      }
      // Reached under the same "typed" test that blocked the signals, so every block is matched by
      // a release.
      c->blockSignals(false);
    });
    c->setInsertPolicy(QComboBox::NoInsert);
    // The default completer could finish typed text into an entry and thereby choose it.
    c->setCompleter(nullptr);
    for (const auto& system : wirko::SystemCatalogue)
      c->addItem(QString::fromUtf8(system.entry.data(), static_cast<qsizetype>(system.entry.size())));
    // Filling an empty combo makes its first entry current, which is undone here. It must happen
    // before the connect below: SystemChosen() compares the two combo members, and they are not
    // both set while the combos are being built.
    c->setCurrentIndex(-1);
    c->setEditText(QStringLiteral("Wybierz układ"));
    connect(c, &QComboBox::currentIndexChanged, this, [this, c](int) { SystemChosen(c); });
    // textEdited comes only from the user's typing, not from setText(), so putting text back in
    // the handlers does not call SystemTyped() again.
    connect(c->lineEdit(), &QLineEdit::textEdited, this,
            [this, c](const QString& text) { SystemTyped(c, text); });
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

  InputSystemLabel = label("Label1", QStringLiteral("Transformacja z układu:"), 8, 8);
  InputSystem = combo("ComboBox1", 24);
  OutputSystemLabel = label("Label2", QStringLiteral("Transformacja na układ:"), 8, 48);
  OutputSystem = combo("ComboBox2", 64);

  CorrectionGroup = new QGroupBox(QStringLiteral("Opcje korekt układu 65"), this);
  CorrectionGroup->setObjectName(QStringLiteral("RadioGroup1"));
  CorrectionGroup->setGeometry(8, 104, 209, 81);
  radioButtons_ = new QButtonGroup(this);
  const QString items[3] = {QStringLiteral("Bez korekt (matematyczna)"),
                            QStringLiteral("Konforemna"),
                            QStringLiteral("Ogólna (wielomianowa) - ZALECANA")};
  for (int i = 0; i < 3; ++i) {
    CorrectionChoices[i] = new QRadioButton(items[i], CorrectionGroup);
    CorrectionChoices[i]->setGeometry(4, 18 + 20 * i, 203, 19);
    // The button's id is its position, and CorrectionChosen() casts that id to CorrectionOption,
    // so the order of the texts must match the values of the enum.
    radioButtons_->addButton(CorrectionChoices[i], i);
  }
  // setChecked() does not emit idClicked, so CorrectionChosen() does not run here and option_
  // keeps its initial value.
  CorrectionChoices[wirko::CorrectionPolynomial]->setChecked(true);
  CorrectionGroup->setEnabled(false);
  connect(radioButtons_, &QButtonGroup::idClicked, this, &TransformDialog::CorrectionChosen);

  Divider = new QFrame(this);
  Divider->setObjectName(QStringLiteral("Bevel1"));
  Divider->setFrameShape(QFrame::VLine);
  Divider->setFrameShadow(QFrame::Sunken);
  Divider->setGeometry(224, 0, 2, 185);

  InputHeading = label("Label3", QStringLiteral("Dane wejściowe:"), 232, 8);
  InputXLabel = label("Label4", QStringLiteral("Kolumna X"), 240, 32);
  InputXColumn = spin("SpinEdit1", 304, 24, 2);
  InputYLabel = label("Label5", QStringLiteral("Kolumna Y"), 240, 56);
  InputYColumn = label("Label9", QStringLiteral("3"), 304, 56);
  ResultHeading = label("Label6", QStringLiteral("Wyniki:"), 232, 80);
  ResultXLabel = label("Label7", QStringLiteral("Kolumna X"), 240, 104);
  ResultXColumn = spin("SpinEdit3", 304, 96, 5);
  ResultYLabel = label("Label8", QStringLiteral("Kolumna Y"), 240, 128);
  ResultYColumn = label("Label10", QStringLiteral("6"), 304, 128);
  // The spin box got its value before this connect, so the label's starting text has to agree with
  // it by hand: 2 goes with "3", and 5 with "6" below.
  connect(InputXColumn, &QSpinBox::valueChanged, this, [this](int value) {
    InputYColumn->setText(QString::number(value + 1));
    InputYColumn->adjustSize();
  });
  connect(ResultXColumn, &QSpinBox::valueChanged, this, [this](int value) {
    ResultYColumn->setText(QString::number(value + 1));
    ResultYColumn->adjustSize();
  });

  TransformButton = new QPushButton(QStringLiteral("Transformuj"), this);
  TransformButton->setObjectName(QStringLiteral("BitBtn1"));
  TransformButton->setGeometry(56, 192, 137, 25);
  TransformButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Anuluj"), this);
  CancelButton->setObjectName(QStringLiteral("BitBtn3"));
  CancelButton->setGeometry(200, 192, 137, 25);
  connect(TransformButton, &QPushButton::clicked, this, &TransformDialog::TransformClicked);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  // The correction options show whole in the font in use: where the longest
  // is wider than its place, the left column widens and the right one moves.
  int widest = 0;
  for (QRadioButton* choice : CorrectionChoices) widest = std::max(widest, choice->sizeHint().width());
  // The three choices share one width, 203, so a widest hint of 230 gives 27 more; a hint that
  // fits gives 0 and the layout stays.
  const int extra = std::max(0, widest - CorrectionChoices[0]->width());
  if (extra > 0) {
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->x() >= Divider->x())
        child->move(child->x() + extra, child->y());
      else if (child == CorrectionGroup || child == InputSystem || child == OutputSystem)
        child->resize(child->width() + extra, child->height());
    }
    for (QRadioButton* choice : CorrectionChoices)
      choice->resize(choice->width() + extra, choice->height());
    // Both buttons span the two columns, so they move by half of the extra width, 13 for 27, to
    // stay near the middle.
    TransformButton->move(TransformButton->x() + extra / 2, TransformButton->y());
    CancelButton->move(CancelButton->x() + extra / 2, CancelButton->y());
    setFixedSize(width() + extra, height());
  }
}

wirko::TransformOptions TransformDialog::Options() const {
  wirko::TransformOptions options;
  options.inputCode = inputCode_;
  options.outputCode = outputCode_;
  options.option = option_;
  options.xColumn = InputXColumn->value();  // Y is always the next column
  options.resultColumn = ResultXColumn->value();
  return options;
}

// Runs on a change of the combo's index, and from SystemTyped() when typing has cleared a choice;
// in that case the index is -1.
void TransformDialog::SystemChosen(QComboBox* changed) {
  QComboBox* other = changed == InputSystem ? OutputSystem : InputSystem;
  const int index = changed->currentIndex();
  // Choosing an entry ends the typed state, so leaving the field afterwards does not undo the
  // choice.
  if (index >= 0) changed->setProperty("typed", false);
  // Two combos with nothing chosen both have index -1; the first test keeps them from counting as
  // the same system.
  if (index >= 0 && index == other->currentIndex()) {
    Prompts().Notice(this, QStringLiteral("Niemożliwa transformacja między tymi samymi układami!"));
    // Take the choice back: the list shows no entry; its code keeps its old
    // value, unused while nothing is chosen.
    const QSignalBlocker blocker(changed);
    changed->setCurrentIndex(-1);
    changed->setEditText(QString());
    return;
  }
  CorrectionGroup->setEnabled(Is1965Zone(InputSystem->currentIndex()) ||
                          Is1965Zone(OutputSystem->currentIndex()));
  // The conditional yields the member itself, so the assignment goes to the code of the changed
  // side: entry 0 stores code 1. Index -1 leaves the old code.
  if (index >= 0) (changed == InputSystem ? inputCode_ : outputCode_) = index + 1;
}

void TransformDialog::SystemTyped(QComboBox* combo, const QString& text) {
  // Typing into the list's field chooses no entry, and leaves none chosen.
  combo->setProperty("typed", true);
  // With nothing chosen the field already holds the typed text and no other state changes.
  if (combo->currentIndex() < 0) return;
  QLineEdit* edit = combo->lineEdit();
  // Clearing the index and setting the text again would leave the cursor at the end; without
  // restoring it, typing in the middle of a name would jump after a keystroke.
  const int cursor = edit->cursorPosition();
  {
    // Signals are held only in this block, so SystemChosen() runs once, by the call below, when
    // the text is back in place.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(-1);
  }
  edit->setText(text);
  edit->setCursorPosition(cursor);
  SystemChosen(combo);
}

void TransformDialog::CorrectionChosen(int item) {
  option_ = static_cast<wirko::CorrectionOption>(item);
}

// The dialog closes as accepted even when a system is missing, so whoever ran it must ask
// SystemsChosen() before starting a pass.
void TransformDialog::TransformClicked() {
  if (!SystemsChosen()) {
    Prompts().Notice(this, QStringLiteral("Wybierz układ!"));
    accept();
    return;
  }
  accept();
}

// Goes by the lists and not by the codes, since a code stays behind when its choice is taken back.
bool TransformDialog::SystemsChosen() const {
  return InputSystem->currentIndex() >= 0 && OutputSystem->currentIndex() >= 0;
}

// The period is set whatever options the run had, so the argument goes unused.
void TransformDialog::AfterRun(const wirko::TransformOptions&) { SetDocumentDecimalSeparator('.'); }

namespace {
// The command's action stays hidden in the main window.
const LineToolCommand<TransformDialog> kTransformation("Transf", wirko::TransformLineInto);
}  // namespace
