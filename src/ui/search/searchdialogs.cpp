/*
 * Builds the modeless search and replace dialogs and turns what is entered in them into calls of
 * the search functions. Both share one set of option controls and read the widgets afresh into a
 * SearchRequest at each press. The search dialog can be given another target at any time, while
 * the replace dialog holds on to its own until that one has closed. The target's Closed signal
 * clears the pointer, and each action tests it before doing anything.
 */
#include "search/searchdialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/prompter.h"

namespace {

// A small window above the main window with a fixed frame; closing it
// destroys it.
void MakeFloatingToolWindow(QDialog* dialog, const QString& caption) {
  dialog->setWindowTitle(caption);
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  dialog->setModal(false);
  // Because Qt deletes the dialog on closing, it must be created with new, and a pointer kept
  // elsewhere has to clear itself, as QPointer does.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
}

// A button that Enter never presses: Enter means nothing in these dialogs
// but in the search dialog's text field.
QPushButton* PlainButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

// Fills `options` with widgets owned by `parent` and returns a layout that has no owner yet; the
// caller must add it to its own layout.
QLayout* MakeOptionControls(QWidget* parent, SearchOptionControls& options) {
  options.matchCase = new QCheckBox(QStringLiteral("Uwzględniaj wielkość liter"), parent);
  options.wholeWords = new QCheckBox(QStringLiteral("Tylko całe wyrazy"), parent);
  options.selectionOnly = new QCheckBox(QStringLiteral("Tylko zaznaczenie"), parent);
  options.direction = new QGroupBox(QStringLiteral("Kierunek szukania"), parent);
  options.direction->setObjectName(QStringLiteral("kierunek"));
  // Both radio buttons have the group box as parent, which makes them exclude each other.
  options.up = new QRadioButton(QStringLiteral("Do góry"), options.direction);
  options.down = new QRadioButton(QStringLiteral("Do dołu"), options.direction);
  // With one button checked from the start, exactly one is on at any time, so RequestFrom needs to
  // read only `up`.
  options.down->setChecked(true);
  auto* directions = new QVBoxLayout(options.direction);
  directions->addWidget(options.up);
  directions->addWidget(options.down);

  auto* boxes = new QVBoxLayout;
  boxes->addWidget(options.matchCase);
  boxes->addWidget(options.wholeWords);
  boxes->addWidget(options.selectionOnly);
  auto* row = new QHBoxLayout;
  row->addLayout(boxes);
  row->addWidget(options.direction);
  return row;
}

// `replacement` may be null: the search dialog has no such field, and the request then keeps its
// default replacement. The texts stay as typed here; SearchBytes converts the search text later.
SearchRequest RequestFrom(const SearchOptionControls& options, const QLineEdit* text,
                          const QLineEdit* replacement) {
  SearchRequest request;
  request.text = text->text();
  if (replacement) request.replacement = replacement->text();
  request.matchCase = options.matchCase->isChecked();
  request.wholeWords = options.wholeWords->isChecked();
  request.selectionOnly = options.selectionOnly->isChecked();
  request.up = options.up->isChecked();
  return request;
}

}  // namespace

SearchDialog::SearchDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm_Szukaj"));
  MakeFloatingToolWindow(this, QStringLiteral("Szukaj..."));

  auto* label = new QLabel(QStringLiteral("Tekst:"), this);
  searchText = new QLineEdit(this);
  searchText->setObjectName(QStringLiteral("Edit1"));
  label->setBuddy(searchText);
  findButton = PlainButton(QStringLiteral("Szukaj"), this);
  findButton->setObjectName(QStringLiteral("Button1"));
  cancelButton = PlainButton(QStringLiteral("Anuluj"), this);
  cancelButton->setObjectName(QStringLiteral("Button2"));

  auto* textRow = new QHBoxLayout;
  textRow->addWidget(label);
  textRow->addWidget(searchText, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(findButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(textRow);
  layout->addLayout(buttons);
  layout->addLayout(MakeOptionControls(this, options));
  // Holds the window at its layout's size on every platform, whereas the fixed-size window hint
  // works on Windows only.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // This connection is what makes Enter search, since PlainButton takes the default role away from
  // both buttons.
  connect(searchText, &QLineEdit::returnPressed, this, &SearchDialog::Find);
  connect(findButton, &QPushButton::clicked, this, &SearchDialog::Find);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::close);
}

// Can be called at each change of window, with the same target or with null. The old target's
// Closed must be disconnected first, or closing an editor left earlier would clear the target now
// in use. The null slot argument drops every connection of that signal to this dialog, as a lambda
// cannot be named for disconnecting.
void SearchDialog::SetTarget(SearchTarget* target) {
  if (target_ == target) return;
  if (target_) disconnect(target_, &SearchTarget::Closed, this, nullptr);
  target_ = target;
  if (target_)
    connect(target_, &SearchTarget::Closed, this, [this] { target_ = nullptr; });
}

SearchRequest SearchDialog::Request() const { return RequestFrom(options, searchText, nullptr); }

void SearchDialog::Find() {
  if (!target_) return;
  // Emitted before the search runs, so the listener has the request even when nothing is found or
  // the user declines to wrap.
  emit Searched(Request());
  FindNext(*target_, Request(), this);
}

ReplaceDialog::ReplaceDialog(SearchTarget* target, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TForm_Zastap"));
  MakeFloatingToolWindow(this, QStringLiteral("Zastąp..."));
  // `target_` is still null here, so the call takes the first target and connects its Closed
  // signal. A null `target` leaves the dialog without one.
  TakeTargetIfClosed(target);

  auto* searchLabel = new QLabel(QStringLiteral("Tekst szukany:"), this);
  searchText = new QLineEdit(this);
  searchText->setObjectName(QStringLiteral("Edit1"));
  searchLabel->setBuddy(searchText);
  auto* replacementLabel = new QLabel(QStringLiteral("Tekst do zastąpienia:"), this);
  replacementText = new QLineEdit(this);
  replacementText->setObjectName(QStringLiteral("Edit2"));
  replacementLabel->setBuddy(replacementText);

  findButton = PlainButton(QStringLiteral("Szukaj"), this);
  replaceButton = PlainButton(QStringLiteral("Zastąp"), this);
  nextButton = PlainButton(QStringLiteral("Dalej"), this);
  replaceAllButton = PlainButton(QStringLiteral("Zastąp wszystko"), this);
  cancelButton = PlainButton(QStringLiteral("Anuluj"), this);

  auto* fields = new QGridLayout;
  fields->addWidget(searchLabel, 0, 0);
  fields->addWidget(searchText, 0, 1);
  fields->addWidget(replacementLabel, 1, 0);
  fields->addWidget(replacementText, 1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button :
       {findButton, replaceButton, nextButton, replaceAllButton, cancelButton})
    buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  layout->addLayout(MakeOptionControls(this, options));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(findButton, &QPushButton::clicked, this, &ReplaceDialog::Find);
  // "Dalej" shares its slot with "Szukaj": it leaves the present occurrence as it is and moves to
  // the next.
  connect(nextButton, &QPushButton::clicked, this, &ReplaceDialog::Find);
  connect(replaceButton, &QPushButton::clicked, this, &ReplaceDialog::Replace);
  connect(replaceAllButton, &QPushButton::clicked, this, &ReplaceDialog::ReplaceAll);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::close);
}

// Does nothing while a target is held, so a repeated command cannot move an open dialog to another
// editor. A null `target` is ignored too, and the dialog then waits for a later call.
void ReplaceDialog::TakeTargetIfClosed(SearchTarget* target) {
  if (target_ || !target) return;
  target_ = target;
  connect(target_, &SearchTarget::Closed, this, [this] { target_ = nullptr; });
}

SearchRequest ReplaceDialog::Request() const {
  return RequestFrom(options, searchText, replacementText);
}

void ReplaceDialog::Find() {
  if (!target_) return;
  emit Searched(Request());
  FindNext(*target_, Request(), this);
}

// The replacement is checked before anything else because it is written as Windows-1250 bytes.
// When it is refused, no search runs and Searched is not emitted, so the last remembered request
// stays.
void ReplaceDialog::Replace() {
  if (target_ && !RefuseTextOutsideCp1250(this, replacementText->text())) {
    emit Searched(Request());
    ReplaceSelected(*target_, Request(), this);
  }
}

// Unlike Find and Replace, this does not emit Searched: find next and previous go on repeating the
// request they had before.
void ReplaceDialog::ReplaceAll() {
  if (target_ && !RefuseTextOutsideCp1250(this, replacementText->text()))
    ReplaceAllOccurrences(*target_, Request(), this);
}
