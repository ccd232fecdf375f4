#include "base/optiondialog.h"

#include <QHBoxLayout>
#include <QSpacerItem>

#include "base/okcancelrow.h"
#include "base/prompter.h"

OptionDialogBase::OptionDialogBase(QWidget* parent, const char* objectName, const QString& caption,
                                   Keeping keeping, const QString& okCaption)
    : QDialog(parent), keeping_(keeping) {
  setObjectName(QLatin1String(objectName));
  setWindowTitle(caption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  body_ = new QVBoxLayout;
  layout->addLayout(body_);
  layout->addLayout(MakeOkCancelRow(this, okButton, cancelButton, okCaption));
  // A fixed-size dialog, as large as its fields.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(okButton, &QPushButton::clicked, this, &OptionDialogBase::OkClicked);
}

QFormLayout* OptionDialogBase::Form() {
  if (form_ == nullptr) {
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight);
    body_->addLayout(form_);
  }
  return form_;
}

void OptionDialogBase::FitCaption() {
  const QMargins margins = layout()->contentsMargins();
  body_->addSpacerItem(
      new QSpacerItem(WindowWidthForCaption(*this, windowTitle()) - margins.left() - margins.right(), 0));
}

void OptionDialogBase::showEvent(QShowEvent* event) {
  if (!tabOrderSet_) {
    // The buttons are made before the fields: they go last in the tab
    // order, so that the first field has the focus.
    tabOrderSet_ = true;
    QWidget* lastField = nullptr;
    for (QWidget* w = cancelButton->nextInFocusChain(); w != this && w != okButton; w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->focusProxy() == nullptr) lastField = w;
    if (lastField != nullptr) {
      // (Each goes just after the last field: "Anuluj" first, then OK before it.)
      setTabOrder(lastField, cancelButton);
      setTabOrder(lastField, okButton);
    }
  }
  if (keeping_ == Keeping::Accepted) Restore();
  QDialog::showEvent(event);
}

void OptionDialogBase::OkClicked() {
  if (!Confirm()) return;
  if (keeping_ == Keeping::Accepted) Remember();
  accept();
}
