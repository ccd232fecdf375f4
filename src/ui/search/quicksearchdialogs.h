#pragma once
// "Szybko szukaj - ustawienia", the eight quick search texts, and "Szukaj
// listy znaków", the character-list search window.
#include <QDialog>
#include <array>
#include <functional>

#include "core/search/charlist.h"
#include "core/search/quicksearch.h"
#include "core/settings/settingsstore.h"
#include "search/searchtarget.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Shown modally. On show its fields take the texts; OK stores the fields in
// the texts and writes all eight to the store; "Anuluj" keeps them as were.
class QuickSearchSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  QuickSearchSettingsDialog(wirko::QuickSearchTexts& texts, wirko::SettingsStorage& store,
                            QWidget* parent = nullptr);

  std::array<QLineEdit*, wirko::kQuickSearchKeyCount> keyTexts{};  // `Edit1` ... `Edit8`
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;  // "Anuluj"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Store();

  wirko::QuickSearchTexts& texts_;
  wirko::SettingsStorage& store_;
};

// Modeless, above the other windows, hidden by "Anuluj" and Esc; it keeps
// its list and method while hidden. The buttons search in the editor that
// `activeTarget` gives when pressed; with none they do nothing.
class CharListSearchWindow : public QDialog {
  Q_OBJECT
 public:
  explicit CharListSearchWindow(std::function<SearchTarget*()> activeTarget,
                                QWidget* parent = nullptr);

  wirko::CharListMethod Method() const;
  // The list as Windows-1250; characters the code page lacks are left out,
  // as no document holds them.
  std::string ListBytes() const;

  QLineEdit* listText = nullptr;           // `Edit1` "Lista znaków:"
  QGroupBox* methodGroup = nullptr;        // `RadioGroup1` "Metoda szukania"
  QRadioButton* notInList = nullptr;       // chosen at first
  QRadioButton* inList = nullptr;
  QPushButton* upButton = nullptr;         // "Szukaj do góry"
  QPushButton* downButton = nullptr;       // "Szukaj na dół"
  QPushButton* cancelButton = nullptr;     // "Anuluj"

 public slots:
  void SearchUp();
  void SearchDown();

 private:
  void Search(bool down);

  std::function<SearchTarget*()> activeTarget_;
};
