/*
 * Builds the sort settings from two pairs of radio buttons and a check box, each bound to a member
 * of the sort options. With no Adjust of its own, the dialog relies on these bindings alone. The
 * line range, decimal separator and thread count have no control here: SortDocument sets them.
 */
#include "rearrange/sortdialog.h"

#include <QGroupBox>
#include <QHBoxLayout>

SortDialog::SortDialog(QWidget* parent)
    : OptionDialog(parent, "FormSortowanie", QStringLiteral("Sortowanie"), Keeping::Controls,
                   QStringLiteral("Sortuj")) {
  // A captioned group of two choices of one member.
  auto group = [this](const char* name, const QString& caption, auto member, const QString& first,
                      auto firstValue, const QString& second, auto secondValue, QRadioButton*& firstButton,
                      QRadioButton*& secondButton) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QLatin1String(name));
    // A button group for each box, so choosing an order leaves the comparison alone.
    auto* buttons = new QButtonGroup(box);
    // The button parameters are references: the new buttons land in the dialog's public fields,
    // such as ascending and descending.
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
  groups->addWidget(group("kolejnosc", QStringLiteral("Kolejność"), &ToolOptions::order, QStringLiteral("Rosnąco"),
                          SortOrder::Ascending, QStringLiteral("Malejąco"), SortOrder::Descending, ascending,
                          descending));
  groups->addWidget(group("porownanie", QStringLiteral("Sortuj jak:"), &ToolOptions::kind,
                          QStringLiteral("Teksty"), SortKind::Text, QStringLiteral("Liczby"), SortKind::Number,
                          asTexts, asNumbers));
  Body()->addLayout(groups);
  removeDuplicates = Check(QStringLiteral("Usuń duplikaty"), &ToolOptions::removeDuplicates);
  Body()->addWidget(removeDuplicates);
}
