/*
 * Takes a list of columns and a separator and hands them to a command that rewrites the selected
 * lines one by one. The space and tab buttons are bound to the separator option through Choice,
 * while the list and the free character are not bound. Confirm therefore checks those two before
 * OK closes the dialog, and Adjust converts them again when the options are filled in.
 */
#include "rearrange/reordercolumnsdialog.h"

#include <QGroupBox>
#include <QHBoxLayout>

#include "app/linetoolcommand.h"
#include "base/prompter.h"
#include "core/text/cp1250.h"

ReorderColumnsDialog::ReorderColumnsDialog(QWidget* parent)
    : OptionDialog(parent, "FormKolumny", QStringLiteral("Kolumny")) {
  columnList = new QLineEdit(this);
  columnList->setObjectName(QStringLiteral("EditKolumny"));
  Form()->addRow(QStringLiteral("Kolumny:"), columnList);
  auto* hint = new QLabel(QStringLiteral("np. 1,3,2,4- (zamiana X i Y), 1-4,6- (bez kolumny 5)"), this);
  hint->setEnabled(false);
  Form()->addRow(QString(), hint);

  auto* group = new QGroupBox(QStringLiteral("Oddziel kolumny"), this);
  group->setObjectName(QStringLiteral("RadioGroupOddziel"));
  auto* buttons = new QButtonGroup(group);
  bySpace = Choice(group, buttons, QStringLiteral("spacją"), &ToolOptions::separator, ' ');
  byTab = Choice(group, buttons, QStringLiteral("tabulatorem"), &ToolOptions::separator, '\t');
  // Not made by Choice, since its value is whatever the field holds. Joining the same button group
  // still makes it exclusive with the two bound buttons.
  byCharacter = new QRadioButton(QStringLiteral("znakiem:"), group);
  buttons->addButton(byCharacter);
  separatorCharacter = new QLineEdit(QStringLiteral(";"), group);
  separatorCharacter->setObjectName(QStringLiteral("EditZnak"));
  separatorCharacter->setMaxLength(1);
  separatorCharacter->setFixedWidth(separatorCharacter->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 4);
  // Set by hand because toggled reports only changes, and the button starts unchecked.
  separatorCharacter->setEnabled(false);
  connect(byCharacter, &QRadioButton::toggled, separatorCharacter, &QWidget::setEnabled);
  auto* characterRow = new QHBoxLayout;
  characterRow->addWidget(byCharacter);
  characterRow->addWidget(separatorCharacter);
  characterRow->addStretch();
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(bySpace);
  layout->addWidget(byTab);
  layout->addLayout(characterRow);
  Body()->addWidget(group);
}

void ReorderColumnsDialog::Adjust(wirko::ReorderColumnsOptions& options) const {
  // (A list or character OK refused never reaches a run.)
  wirko::ParseColumnList(columnList->text().trimmed().toStdString(), options.columns);
  if (byCharacter->isChecked()) {
    // The separator option is one byte: "ł" becomes 0xB3 and is taken. A result of any other
    // length leaves the separator as it came in.
    const std::string byte = wirko::Utf16ToCp1250(separatorCharacter->text().toStdU16String());
    if (byte.size() == 1) options.separator = byte[0];
  }
}

// Parses the same trimmed text as Adjust, but only for the error: the columns found here are
// dropped. The list is checked first, so one OK reports at most one field, which then gets the
// focus.
bool ReorderColumnsDialog::Confirm() {
  std::vector<wirko::ColumnRange> columns;
  const QString list = columnList->text().trimmed();
  if (wirko::ColumnListError error = wirko::ParseColumnList(list.toStdString(), columns)) {
    Prompts().Notice(this, QStringLiteral("Kolumny: ") + QString::fromStdString(error.message));
    columnList->setFocus();
    return false;
  }
  if (byCharacter->isChecked()) {
    const QString character = separatorCharacter->text();
    // With a maximum length of 1, another size means an empty field. It is tested first so that
    // the code page check sees only a real character, and tested again below to keep the hint for
    // the empty field.
    if (character.size() != 1 || RefuseTextOutsideCp1250(this, character)) {
      if (character.size() != 1) Prompts().Notice(this, QStringLiteral("Znak: podaj jeden znak, np. ;"));
      separatorCharacter->setFocus();
      return false;
    }
  }
  return true;
}

namespace {
// Constructed during static initialization; it ties the command name to this dialog and to the
// function that rewrites a line.
const LineToolCommand<ReorderColumnsDialog> kReorderColumns("Kolumny", wirko::ReorderColumnsLineInto,
                                                            ToolScope::SelectedLines);
}  // namespace
