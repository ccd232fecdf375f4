/*
 * Collects the source column, result column and number of decimals for a rounding run. The
 * constructor fills the controls from a default-built RoundOptions, and Options() reads them live,
 * so the widgets are the only storage.
 */
#include "columns/roundingdialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/okcancelrow.h"

RoundingDialog::RoundingDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormZaokraglij"));
  setWindowTitle(QStringLiteral("Zaokrąglij"));

  const wirko::RoundOptions defaults;
  // The range has to be set before the value: a new QSpinBox only accepts 0 to 99, so a value of
  // 100 set first would be cut to 99.
  auto spin = [this](const char* name, int min, int max, int value) {
    auto* box = new QSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setValue(value);
    return box;
  };
  SourceColumn = spin("SpinEdit1", 1, 100, defaults.sourceColumn);
  ResultColumn = spin("SpinEdit2", 1, 100, defaults.resultColumn);
  Decimals = spin("SpinEdit3", 0, 10, defaults.decimals);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  form->addRow(QStringLiteral("Zaokrąglij kolumnę:"), SourceColumn);
  form->addRow(QStringLiteral("Wynik zapisz w kol.:"), ResultColumn);
  form->addRow(QStringLiteral("Miejsca po przecinku:"), Decimals);

  auto* buttons = MakeOkCancelRow(this, BitBtnOK, BitBtnAnuluj);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

wirko::RoundOptions RoundingDialog::Options() const {
  // Passed by position: a swap of two of these integers would still compile.
  return {SourceColumn->value(), ResultColumn->value(), Decimals->value()};
}
