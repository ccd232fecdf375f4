/*
 * Lists the directories of the package catalogue in a drop-down box and selects among them by
 * exact name, with index -1 meaning no selection.
 */
#include "package/objectchooser.h"

#include <QDir>

#include "base/appstate.h"
#include "core/package/orbeta.h"

ObjectChooser::ObjectChooser(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setPlaceholderText(QStringLiteral("Brak"));
  setCurrentIndex(-1);
}

void ObjectChooser::Fill(const QString& name) {
  clear();
  setPlaceholderText(QString());
  const QString catalogue =
      QString::fromStdString(AppSurveyPackage().ReadPackageConfig().Catalogue);
  std::vector<std::string> names;
  // QDir takes an empty path for the current directory, so without this test unrelated folders
  // would be listed.
  if (!catalogue.isEmpty()) {
    const QStringList dirs =
        QDir(catalogue).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& dir : dirs) names.push_back(dir.toStdString());
  }
  for (const std::string& item : wirko::SortObjectNames(std::move(names)))
    addItem(QString::fromStdString(item));
  // Qt may select the first item added to an empty box, so the requested selection has to be made
  // after the loop.
  Select(name);
}

void ObjectChooser::Select(const QString& name) {
  int index = -1;
  if (!name.isEmpty()) {
    for (int i = 0; i < count(); ++i) {
      if (itemText(i) == name) {
        index = i;
        break;
      }
    }
  }
  // Still -1 when no item matched, which drops the earlier selection.
  setCurrentIndex(index);
}

QString ObjectChooser::SelectedName() const {
  return currentIndex() < 0 ? QString() : itemText(currentIndex());
}
