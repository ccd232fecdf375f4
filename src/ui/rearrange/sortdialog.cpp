#include "rearrange/sortdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/okcancelrow.h"

namespace {

// A captioned group of two radio buttons, the first one chosen.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& caption, const QString& first,
                      const QString& second, QRadioButton*& firstButton, QRadioButton*& secondButton) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(QLatin1String(name));
  firstButton = new QRadioButton(first, group);
  secondButton = new QRadioButton(second, group);
  firstButton->setChecked(true);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(firstButton);
  layout->addWidget(secondButton);
  return group;
}

}  // namespace

SortDialog::SortDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSortowanie"));
  setWindowTitle(QStringLiteral("Sortowanie"));
  setModal(true);

  QGroupBox* order = RadioGroup(this, "kolejnosc", QStringLiteral("Kolejność"), QStringLiteral("Rosnąco"),
                                QStringLiteral("Malejąco"), ascending, descending);
  QGroupBox* comparison = RadioGroup(this, "porownanie", QStringLiteral("Sortuj jak:"),
                                     QStringLiteral("Teksty"), QStringLiteral("Liczby"), asTexts, asNumbers);
  removeDuplicates = new QCheckBox(QStringLiteral("Usuń duplikaty"), this);
  QHBoxLayout* buttons = MakeOkCancelRow(this, sortButton, cancelButton, QStringLiteral("Sortuj"));
  connect(sortButton, &QPushButton::clicked, this, &SortDialog::Sort);

  auto* groups = new QHBoxLayout;
  groups->addWidget(order);
  groups->addWidget(comparison);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addWidget(removeDuplicates);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

wirko::SortOptions SortDialog::Options() const {
  wirko::SortOptions options;
  options.kind = asNumbers->isChecked() ? wirko::SortKind::Number : wirko::SortKind::Text;
  options.order = descending->isChecked() ? wirko::SortOrder::Descending : wirko::SortOrder::Ascending;
  options.removeDuplicates = removeDuplicates->isChecked();
  return options;
}

void SortDialog::Sort() {
  if (runner_ && !runner_(Options())) return;
  accept();
}
