/*
 * Lets the user pick two windows by list position and passes the pair and the switch to a
 * wirko::ScrollSync. ShowFor first fills both lists from the current state, then lends that object
 * to the dialog through sync_ while exec() runs, and Confirm hands the choice back through the
 * pointer. List positions double as tab indices, so the captions must arrive in tab order.
 */
#include "sync/scrollsyncdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/okcancelrow.h"
#include "base/prompter.h"

namespace {

void Select(QComboBox* box, int index) {
  // An index outside the list, such as 2 with two captions, becomes -1, which clears the choice
  // and lets the placeholder show.
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

}  // namespace

ScrollSyncDialog::ScrollSyncDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Synchronizuj okna"));
  setModal(true);
  setFixedSize(301, 165);
  firstWindowBox = new QComboBox(this);
  secondWindowBox = new QComboBox(this);
  for (QComboBox* box : {firstWindowBox, secondWindowBox}) box->setPlaceholderText(QStringLiteral("Brak..."));
  syncCheck = new QCheckBox(QStringLiteral("Synchronizuj przewijanie okien"), this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Okno 1"), this));
  layout->addWidget(firstWindowBox);
  layout->addWidget(new QLabel(QStringLiteral("Okno 2"), this));
  layout->addWidget(secondWindowBox);
  layout->addWidget(syncCheck);
  layout->addLayout(MakeOkCancelRow(this, okButton, cancelButton));
  connect(okButton, &QPushButton::clicked, this, &ScrollSyncDialog::Confirm);
}

void ScrollSyncDialog::Fill(const QStringList& captions, const wirko::ScrollSync& sync) {
  for (QComboBox* box : {firstWindowBox, secondWindowBox}) {
    box->clear();
    box->addItems(captions);
  }
  Select(firstWindowBox, sync.First());
  Select(secondWindowBox, sync.Second());
  syncCheck->setChecked(sync.Active());
}

void ScrollSyncDialog::ShowFor(const QStringList& captions, wirko::ScrollSync& sync) {
  Fill(captions, sync);
  // Set only while exec() runs, so the dialog keeps no pointer to the caller's object afterwards.
  sync_ = &sync;
  exec();
  sync_ = nullptr;
}

void ScrollSyncDialog::Confirm() {
  if (sync_) {
    const auto refusal = sync_->Choose(firstWindowBox->currentIndex(), secondWindowBox->currentIndex(),
                                       syncCheck->isChecked());
    if (refusal) Prompts().Notice(this, QString::fromStdString(*refusal));
  }
  accept();
}
