#pragma once
// The drop-down list of the survey package's objects (the directories of
// its catalogue).
#include <QComboBox>

class ObjectChooser : public QComboBox {
  Q_OBJECT
 public:
  explicit ObjectChooser(QWidget* parent = nullptr);  // shows "Brak"

  // Reads the catalogue from the package configuration afresh, lists its
  // directories sorted without regard to case, then selects `name`.
  void Fill(const QString& name);
  // Selects the first item equal to name (case-sensitive); nothing when the
  // name is empty or not listed.
  void Select(const QString& name);
  // The selected item, empty when nothing is selected.
  QString SelectedName() const;
};
