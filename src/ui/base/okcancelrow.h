#pragma once
// The OK / "Anuluj" row at the foot of the tool dialogs.
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

// Creates the two buttons (OK, or the dialog's own caption for it, is the
// default one; "Anuluj" rejects the dialog) and returns their row; the caller
// connects OK.
inline QHBoxLayout* MakeOkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
                                    const QString& okCaption = QStringLiteral("OK")) {
  ok = new QPushButton(okCaption, dialog);
  ok->setDefault(true);
  cancel = new QPushButton(QStringLiteral("Anuluj"), dialog);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}
