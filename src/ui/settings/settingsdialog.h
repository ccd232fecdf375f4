#pragma once
// The settings dialog: font size, backup on save, and the survey object
// file set (files to load, active or chosen object).
#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class ObjectChooser;

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsDialog(QWidget* parent = nullptr);

  QTabWidget* PageControl1 = nullptr;  // "Widok", "Zapis", "Orbeta"
  QSpinBox* FontSize = nullptr;       // font size, 4 to 50
  QCheckBox* KopiaZapasowa = nullptr;  // "Zapis z kopią zapasową"
  QPlainTextEdit* Memo1 = nullptr;     // files to load, one per line
  QCheckBox* LadujAktywny = nullptr;   // "Ładuj aktywny obiekt"
  ObjectChooser* WybierzOrbeta = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* AnulujButton = nullptr;

  // Brings the controls up to the stored settings; runs each time the
  // dialog is shown.
  void ShowSettings();

  // The spin edit's value: the number in its text brought into 4..50, 4 when
  // the text is not a number.
  int FontSizeShown() const;

  void accept() override;      // OK
  void done(int result) override;  // every way of closing

 signals:
  // The font size was kept: every open editor window takes it.
  void FontSizeApplied();

 protected:
  void showEvent(QShowEvent* event) override;
};

// The settings dialog created at start-up (nullptr before).
SettingsDialog* FormUstawienia();
