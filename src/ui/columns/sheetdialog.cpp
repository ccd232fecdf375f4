/*
 * Lets the user pick the X column, the result column, the scheme and the scale for a map sheet
 * run. The controls hold a draft, while options_ holds the accepted settings: showing the dialog
 * copies options_ into the controls, and OK copies them back before closing. A change of scheme or
 * scale goes through ApplyScaleRule, which may move the scale list to another entry.
 */
#include "columns/sheetdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/okcancelrow.h"

SheetDialog::SheetDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormWstawGodla"));
  setWindowTitle(QStringLiteral("Wstaw godła"));

  SpinX = new QSpinBox(this);
  SpinX->setObjectName(QStringLiteral("SpinEdit1"));
  SpinX->setRange(1, 100);
  LabelY = new QLabel(this);
  SpinWynik = new QSpinBox(this);
  SpinWynik->setObjectName(QStringLiteral("SpinEdit2"));
  SpinWynik->setRange(1, 100);
  ComboUklad = new QComboBox(this);
  ComboUklad->setObjectName(QStringLiteral("ComboBox1"));
  // Each entry carries its scheme code as item data, so lookups go by code and do not depend on
  // the row order.
  for (const wirko::SheetScheme& scheme : wirko::kSheetSchemes)
    ComboUklad->addItem(QString::fromLatin1(scheme.name.data(), scheme.name.size()),
                        scheme.code);
  ComboSkala = new QComboBox(this);
  ComboSkala->setObjectName(QStringLiteral("ComboBox2"));
  for (int scale : wirko::kSheetScales) ComboSkala->addItem(QString::number(scale), scale);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  form->addRow(QStringLiteral("Współrzędna X w kolumnie:"), SpinX);
  form->addRow(QStringLiteral("Współrzędna Y w kolumnie:"), LabelY);
  form->addRow(QStringLiteral("Wstaw godła w kolumnie:"), SpinWynik);
  form->addRow(QStringLiteral("Układ:"), ComboUklad);
  form->addRow(QStringLiteral("Skala:"), ComboSkala);

  // Connected only after both lists are filled: the first addItem moves a combo box from index -1
  // to 0 and emits currentIndexChanged, which would run ApplyScaleRule while ComboSkala is still
  // null.
  connect(SpinX, &QSpinBox::valueChanged, this, [this] { UpdateYLabel(); });
  connect(ComboUklad, &QComboBox::currentIndexChanged, this, [this] { ApplyScaleRule(); });
  connect(ComboSkala, &QComboBox::currentIndexChanged, this, [this] { ApplyScaleRule(); });

  auto* buttons = MakeOkCancelRow(this, BitBtnOK, BitBtnAnuluj);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    // Stored before accept(), so whoever reacts to the closing already finds the new settings in
    // Options().
    StoreOptions();
    accept();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // A fixed-size dialog.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  LoadOptions();
}

int SheetDialog::SchemeCode() const { return ComboUklad->currentData().toInt(); }
int SheetDialog::Scale() const { return ComboSkala->currentData().toInt(); }

void SheetDialog::LoadOptions() {
  SpinX->setValue(options_.xColumn);
  SpinWynik->setValue(options_.resultColumn);
  const int scheme = ComboUklad->findData(options_.schemeCode);
  // An unknown code falls back to the first scheme. The scheme is set before the scale because
  // this change can trigger ApplyScaleRule and move the scale list.
  ComboUklad->setCurrentIndex(scheme >= 0 ? scheme : 0);
  const int scale = ComboSkala->findData(options_.scale);
  ComboSkala->setCurrentIndex(scale >= 0 ? scale : ComboSkala->findData(10000));
  // Called directly because setValue emits nothing when the value stays the same: a stored column
  // of 1 equals the spin box's starting value and would leave the label empty.
  UpdateYLabel();
}

void SheetDialog::StoreOptions() {
  options_.xColumn = SpinX->value();
  options_.resultColumn = SpinWynik->value();
  options_.schemeCode = SchemeCode();
  options_.scale = Scale();
}

void SheetDialog::showEvent(QShowEvent* event) {
  LoadOptions();
  QDialog::showEvent(event);
}

// Moving the list emits currentIndexChanged and enters this method again; it comes to rest once
// SchemeScale returns the scale already selected.
void SheetDialog::ApplyScaleRule() {
  const int scale = wirko::SchemeScale(SchemeCode(), Scale());
  if (scale != Scale()) ComboSkala->setCurrentIndex(ComboSkala->findData(scale));
}

void SheetDialog::UpdateYLabel() {
  LabelY->setText(QString::number(SpinX->value() + 1));
}
