/*
 * Builds the settings window for the function-key search texts and the modeless window that
 * searches for characters by list. The settings window works on the caller's texts and store by
 * reference: its fields are refilled from the texts at each show, and only an accepted OK copies
 * them back and saves. The character-list window keeps no editor of its own; each press asks the
 * callback for a target and passes list, method and direction to SearchCharListIn.
 */
#include "search/quicksearchdialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/okcancelrow.h"
#include "base/prompter.h"
#include "core/search/charlist.h"
#include "core/text/cp1250.h"
#include "search/searchflow.h"

QuickSearchSettingsDialog::QuickSearchSettingsDialog(wirko::QuickSearchTexts& texts,
                                                     wirko::SettingsStorage& store,
                                                     QWidget* parent)
    : QDialog(parent), texts_(texts), store_(store) {
  setObjectName(QStringLiteral("TFSzybkoSzukaj"));
  setWindowTitle(QStringLiteral("Szybko szukaj - ustawienia"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Teksty do szybkiego wyszukania:"), this));
  auto* rows = new QGridLayout;
  for (int k = 0; k < wirko::kQuickSearchKeyCount; ++k) {
    auto* label = new QLabel(QStringLiteral("F%1:").arg(k + 1), this);
    keyTexts[k] = new QLineEdit(this);
    keyTexts[k]->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
    // Wide enough for every default text, whole.
    int widest = 360;
    // Here `key` counts from 1 while `k` counts from 0, so row 0 is "F1:" and `Edit1`. The width
    // never drops below 360 pixels: a longest default of 400 pixels gives 424, one of 300 gives
    // 324 and leaves 360.
    for (int key = 1; key <= wirko::kQuickSearchKeyCount; ++key)
      widest = std::max(widest, keyTexts[k]->fontMetrics().horizontalAdvance(QString::fromStdString(
                                    wirko::Cp1250ToUtf8(wirko::QuickSearchDefault(key)))) + 24);
    keyTexts[k]->setMinimumWidth(widest);
    label->setBuddy(keyTexts[k]);
    rows->addWidget(label, k, 0);
    rows->addWidget(keyTexts[k], k, 1);
  }
  layout->addLayout(rows);

  layout->addLayout(MakeOkCancelRow(this, okButton, cancelButton));

  connect(okButton, &QPushButton::clicked, this, [this] {
    // Each text is searched for in Windows-1250 documents: one that holds a
    // character they cannot would never be found.
    for (QLineEdit* field : keyTexts)
      if (RefuseTextOutsideCp1250(this, field->text())) {
        // Leaving at the first refused field keeps the dialog open for correction. Store() runs
        // only after every field has passed, so a refusal changes none of the texts, not even
        // those checked before it.
        field->setFocus();
        return;
      }
    Store();
    accept();
  });
}

// Filling the fields here rather than in the constructor drops whatever a cancelled run left in
// them, as one dialog object can be shown many times.
void QuickSearchSettingsDialog::showEvent(QShowEvent* event) {
  for (int k = 0; k < wirko::kQuickSearchKeyCount; ++k)
    keyTexts[k]->setText(QString::fromStdString(texts_.texts[k]));
  QDialog::showEvent(event);
}

// toStdString() gives UTF-8, the form showEvent reads back with fromStdString. The texts change in
// place, so whoever shares `texts_` sees them at once, without reading the store.
void QuickSearchSettingsDialog::Store() {
  for (int k = 0; k < wirko::kQuickSearchKeyCount; ++k)
    texts_.texts[k] = keyTexts[k]->text().toStdString();
  texts_.Save(store_);
}

CharListSearchWindow::CharListSearchWindow(std::function<SearchTarget*()> activeTarget,
                                           QWidget* parent)
    : QDialog(parent), activeTarget_(std::move(activeTarget)) {
  setObjectName(QStringLiteral("TSzukajGrupyForm"));
  setWindowTitle(QStringLiteral("Szukaj listy znaków"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);

  auto* label = new QLabel(QStringLiteral("Lista znaków:"), this);
  listText = new QLineEdit(QString::fromUtf8(wirko::kDefaultCharList.data(),
                                             static_cast<qsizetype>(wirko::kDefaultCharList.size())),
                           this);
  listText->setObjectName(QStringLiteral("Edit1"));
  label->setBuddy(listText);

  methodGroup = new QGroupBox(QStringLiteral("Metoda szukania"), this);
  methodGroup->setObjectName(QStringLiteral("RadioGroup1"));
  notInList = new QRadioButton(QStringLiteral("Wyszukaj te znaki, których nie ma na liście"),
                               methodGroup);
  inList = new QRadioButton(QStringLiteral("Wyszukaj te znaki, które są na liście"), methodGroup);
  notInList->setChecked(true);
  auto* methods = new QVBoxLayout(methodGroup);
  methods->addWidget(notInList);
  methods->addWidget(inList);

  upButton = new QPushButton(QStringLiteral("Szukaj do góry"), this);
  downButton = new QPushButton(QStringLiteral("Szukaj na dół"), this);
  cancelButton = new QPushButton(QStringLiteral("Anuluj"), this);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the list field would
  // then press one of them.
  for (QPushButton* button : {upButton, downButton, cancelButton}) button->setAutoDefault(false);

  auto* listRow = new QHBoxLayout;
  listRow->addWidget(label);
  listRow->addWidget(listText, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(upButton);
  buttons->addWidget(downButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(listRow);
  layout->addWidget(methodGroup);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(upButton, &QPushButton::clicked, this, &CharListSearchWindow::SearchUp);
  connect(downButton, &QPushButton::clicked, this, &CharListSearchWindow::SearchDown);
  // reject() only hides the window (Esc does the same): it keeps its contents.
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The two radio buttons share a parent and so exclude each other; testing one of them is enough.
wirko::CharListMethod CharListSearchWindow::Method() const {
  return inList->isChecked() ? wirko::CharListMethod::InList : wirko::CharListMethod::NotInList;
}

// Maps one UTF-16 unit at a time, keeping order and duplicates; a negative result means there is
// no byte for it. "aЖb" gives the two bytes "ab", and a list of nothing but such characters gives
// an empty string.
std::string CharListSearchWindow::ListBytes() const {
  std::string bytes;
  for (QChar c : listText->text()) {
    const int byte = wirko::UnicodeToCp1250(c.unicode());
    if (byte >= 0) bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

void CharListSearchWindow::SearchUp() { Search(false); }
void CharListSearchWindow::SearchDown() { Search(true); }

void CharListSearchWindow::Search(bool down) {
  // The target is asked for at each press and not kept, so the search goes to the editor active at
  // that moment. An empty std::function would throw when called, hence the test before the call.
  SearchTarget* target = activeTarget_ ? activeTarget_() : nullptr;
  if (target) SearchCharListIn(*target, ListBytes(), Method(), down, this);
}
