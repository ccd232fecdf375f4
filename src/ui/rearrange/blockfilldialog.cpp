/*
 * Collects what a block is to be filled with: one text, or a number sequence given by its start
 * and step. Confirm checks the chosen kind before OK may close the dialog, and FillLines later
 * reads the same controls again to build the lines. No result is stored in between, so FillLines
 * and ReplaceContent need the dialog still alive and its fields unchanged.
 */
#include "rearrange/blockfilldialog.h"

#include <QGridLayout>
#include <QLineEdit>

#include "base/prompter.h"
#include "core/rearrange/block_fill.h"
#include "core/text/cp1250.h"

namespace {

// Empty when the two texts do not parse. Confirm and FillLines both go through here, so the
// numbers OK accepts are the ones the fill uses.
std::optional<wirko::NumberSequence> SequenceOf(const QLineEdit* start, const QLineEdit* step) {
  return wirko::ParseNumberSequence(start->text().toStdString(), step->text().toStdString());
}

}  // namespace

BlockFillDialog::BlockFillDialog(QWidget* parent)
    : OptionDialogBase(parent, "Form_wypelnij", QStringLiteral("Wypełnij blok"), Keeping::Controls,
                       QStringLiteral("OK")) {
  withText = new QRadioButton(QStringLiteral("Tekstem:"), this);
  withText->setChecked(true);
  textField = new QLineEdit(this);
  textField->setObjectName(QStringLiteral("Edit1"));
  withNumbers = new QRadioButton(QStringLiteral("Liczbami"), this);
  startField = new QLineEdit(this);
  startField->setObjectName(QStringLiteral("Edit2"));
  stepField = new QLineEdit(this);
  stepField->setObjectName(QStringLiteral("Edit3"));
  removeContent = new QCheckBox(QStringLiteral("Usuń zawartość bloku"), this);

  // textEdited comes from the user's typing, not from setText: code that sets a field must choose
  // the radio button itself.
  connect(textField, &QLineEdit::textEdited, withText, [this] { withText->setChecked(true); });
  for (QLineEdit* field : {startField, stepField})
    connect(field, &QLineEdit::textEdited, withNumbers, [this] { withNumbers->setChecked(true); });

  auto* startLabel = new QLabel(QStringLiteral("Od:"), this);
  startLabel->setBuddy(startField);
  auto* stepLabel = new QLabel(QStringLiteral("Co:"), this);
  stepLabel->setBuddy(stepField);
  auto* grid = new QGridLayout;
  grid->addWidget(withText, 0, 0);
  grid->addWidget(textField, 0, 1, 1, 4);
  grid->addWidget(withNumbers, 1, 0);
  grid->addWidget(startLabel, 1, 1);
  grid->addWidget(startField, 1, 2);
  grid->addWidget(stepLabel, 1, 3);
  grid->addWidget(stepField, 1, 4);

  Body()->addLayout(grid);
  Body()->addWidget(removeContent);
  textField->setFocus();  // what is typed first is the fill text
}

bool BlockFillDialog::Confirm() {
  // Only the chosen kind is checked, so leftover bad numbers do not stop a text fill.
  if (withNumbers->isChecked() && !SequenceOf(startField, stepField)) {
    Prompts().Notice(this, QString::fromUtf8(wirko::kInvalidNumbersMessage.data(),
                                             static_cast<int>(wirko::kInvalidNumbersMessage.size())));
    return false;
  }
  // The fill text goes into the document: it may hold only what its file can.
  return withNumbers->isChecked() || !RefuseTextOutsideCp1250(this, textField->text());
}

std::vector<std::string> BlockFillDialog::FillLines(int n) const {
  if (withNumbers->isChecked()) {
    const auto sequence = SequenceOf(startField, stepField);
    // No lines when the numbers do not parse, which Confirm rules out after an accepted OK.
    return sequence ? wirko::FillWithNumbers(*sequence, n) : std::vector<std::string>();
  }
  // The fill is in the document's bytes: "ą" is two bytes in UTF-8 but the single byte 0xB9 here.
  return wirko::FillWithText(wirko::Utf8ToCp1250(textField->text().toStdString()), n);
}

bool BlockFillDialog::ReplaceContent() const { return removeContent->isChecked(); }
