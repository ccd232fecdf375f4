#include "rearrange/sortdialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {

// As wirko-cli's sort --key takes them.
constexpr int kLargestKeyColumn = 1000;

}  // namespace

SortDialog::SortDialog(QWidget* parent)
    : OptionDialog(parent, "FormSortowanie", QStringLiteral("Sortowanie"), Keeping::Controls,
                   QStringLiteral("Sortuj")) {
  // A captioned group of two choices of one member.
  auto group = [this](const char* name, const QString& caption, auto member, const QString& first,
                      auto firstValue, const QString& second, auto secondValue, QRadioButton*& firstButton,
                      QRadioButton*& secondButton) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QLatin1String(name));
    auto* buttons = new QButtonGroup(box);
    firstButton = Choice(box, buttons, first, member, firstValue);
    secondButton = Choice(box, buttons, second, member, secondValue);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(firstButton);
    layout->addWidget(secondButton);
    return box;
  };
  using wirko::SortKind;
  using wirko::SortOrder;
  auto* groups = new QHBoxLayout;
  orderGroup_ = group("kolejnosc", QStringLiteral("Kolejność"), &ToolOptions::order, QStringLiteral("Rosnąco"),
                      SortOrder::Ascending, QStringLiteral("Malejąco"), SortOrder::Descending, ascending,
                      descending);
  kindGroup_ = group("porownanie", QStringLiteral("Sortuj jak:"), &ToolOptions::kind, QStringLiteral("Teksty"),
                     SortKind::Text, QStringLiteral("Liczby"), SortKind::Number, asTexts, asNumbers);
  groups->addWidget(orderGroup_);
  groups->addWidget(kindGroup_);
  Body()->addLayout(groups);

  keyGroup = new QGroupBox(QStringLiteral("Według kolumn"), this);
  keyGroup->setObjectName(QStringLiteral("klucze"));
  auto* grid = new QGridLayout(keyGroup);
  for (int row = 0; row < kKeyRows; ++row) {
    KeyRow& key = keys[row];
    key.column = new QSpinBox(keyGroup);
    key.column->setObjectName(QStringLiteral("SpinKolumna%1").arg(row + 1));
    key.column->setRange(0, kLargestKeyColumn);
    key.column->setSpecialValueText(QStringLiteral("brak"));
    key.kind = new QComboBox(keyGroup);
    key.kind->setObjectName(QStringLiteral("ComboJak%1").arg(row + 1));
    key.kind->addItem(QStringLiteral("tekst"), static_cast<int>(wirko::KeyKind::Text));
    key.kind->addItem(QStringLiteral("liczba"), static_cast<int>(wirko::KeyKind::Number));
    key.kind->addItem(QStringLiteral("numer punktu"), static_cast<int>(wirko::KeyKind::Id));
    key.direction = new QComboBox(keyGroup);
    key.direction->setObjectName(QStringLiteral("ComboKierunek%1").arg(row + 1));
    key.direction->addItem(QStringLiteral("rosnąco"));
    key.direction->addItem(QStringLiteral("malejąco"));
    grid->addWidget(new QLabel(row == 0 ? QStringLiteral("Kolumna:") : QStringLiteral("potem:"), keyGroup), row, 0,
                    Qt::AlignRight);
    grid->addWidget(key.column, row, 1);
    grid->addWidget(key.kind, row, 2);
    grid->addWidget(key.direction, row, 3);
    connect(key.column, &QSpinBox::valueChanged, this, [this] { FollowKeys(); });
  }
  Body()->addWidget(keyGroup);
  removeDuplicates = Check(QStringLiteral("Usuń duplikaty"), &ToolOptions::removeDuplicates);
  Body()->addWidget(removeDuplicates);
  FollowKeys();
}

void SortDialog::FollowKeys() {
  bool anyKey = false;
  for (const KeyRow& key : keys) {
    const bool chosen = key.column->value() > 0;
    key.kind->setEnabled(chosen);
    key.direction->setEnabled(chosen);
    anyKey = anyKey || chosen;
  }
  orderGroup_->setEnabled(!anyKey);
  kindGroup_->setEnabled(!anyKey);
}

void SortDialog::Adjust(wirko::SortOptions& options) const {
  // Rows without a column are skipped: the keys are those chosen, in order.
  for (const KeyRow& key : keys) {
    if (key.column->value() == 0) continue;
    wirko::SortKey sortKey;
    sortKey.column = key.column->value();
    sortKey.kind = static_cast<wirko::KeyKind>(key.kind->currentData().toInt());
    sortKey.descending = key.direction->currentIndex() == 1;
    options.keys.push_back(sortKey);
  }
}
