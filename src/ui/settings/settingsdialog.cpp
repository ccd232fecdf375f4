/*
 * Builds the three-page settings dialog and moves values between its controls and the
 * application-wide settings objects. Showing it fills the controls from those objects. OK first
 * copies the survey object page back; then the base accept() leads to done(), which Cancel reaches
 * too and which writes both objects to the store.
 */
#include "settings/settingsdialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>

#include "base/appstate.h"
#include "base/settingsstore.h"
#include "core/package/orbeta.h"
#include "core/settings/ust.h"
#include "editor/editorwindow.h"
#include "package/objectchooser.h"

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormUstawienia"));
  setWindowTitle(QStringLiteral("Ustawienia"));
  setFixedSize(357, 204);

  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(0, 0, 357, 165);

  auto* widok = new QWidget;
  auto* fontLabel = new QLabel(QStringLiteral("Wielokość czcionki:"), widok);
  fontLabel->setGeometry(16, 20, 140, 16);
  FontSize = new QSpinBox(widok);
  FontSize->setObjectName(QStringLiteral("SpinEdit1"));
  FontSize->setRange(wirko::kMinFontSize, wirko::kMaxFontSize);
  FontSize->setGeometry(160, 16, 60, 24);
  PageControl1->addTab(widok, QStringLiteral("Widok"));

  auto* zapis = new QWidget;
  KopiaZapasowa = new QCheckBox(QStringLiteral("Zapis z kopią zapasową"), zapis);
  KopiaZapasowa->setGeometry(16, 20, 300, 20);
  PageControl1->addTab(zapis, QStringLiteral("Zapis"));

  auto* orbeta = new QWidget;
  auto* listLabel = new QLabel(QStringLiteral("Lista plików ładowanych:"), orbeta);
  listLabel->setGeometry(8, 4, 150, 16);
  Memo1 = new QPlainTextEdit(orbeta);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(8, 22, 140, 108);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  LadujAktywny = new QCheckBox(QStringLiteral("Ładuj aktywny obiekt"), orbeta);
  LadujAktywny->setGeometry(160, 16, 180, 20);
  auto* objectLabel = new QLabel(QStringLiteral("Obiekt Orbeta"), orbeta);
  objectLabel->setGeometry(160, 42, 180, 16);
  WybierzOrbeta = new ObjectChooser(orbeta);
  WybierzOrbeta->move(160, 60);
  WybierzOrbeta->resize(180, WybierzOrbeta->sizeHint().height());
  PageControl1->addTab(orbeta, QStringLiteral("Orbeta"));
  // Pages count from 0, so the first showing opens on "Orbeta"; later ones keep the page last
  // used.
  PageControl1->setCurrentIndex(2);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setGeometry(190, 172, 75, 25);
  OKButton->setDefault(true);
  AnulujButton = new QPushButton(QStringLiteral("Anuluj"), this);
  AnulujButton->setGeometry(274, 172, 75, 25);
  connect(OKButton, &QPushButton::clicked, this, &SettingsDialog::accept);
  connect(AnulujButton, &QPushButton::clicked, this, &SettingsDialog::reject);
}

void SettingsDialog::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, as when a minimised window is restored;
  // filling the controls then would throw away edits in progress.
  if (!event->spontaneous()) ShowSettings();
  QDialog::showEvent(event);
}

void SettingsDialog::ShowSettings() {
  wirko::EditorSettings& ust = AppEditorSettings();
  // The editor settings are read from the store again, whereas the survey package below is shown
  // as it stands in memory.
  ust.LoadSettings(SettingsStore());
  FontSize->setValue(ust.FontSize);
  KopiaZapasowa->setChecked(ust.KeepBackup);

  const wirko::SurveyPackage& orbeta = AppSurveyPackage();
  LadujAktywny->setChecked(orbeta.LoadActive);
  Memo1->setPlainText(QString::fromStdString(wirko::JoinMemoLines(orbeta.FileNames)));
  WybierzOrbeta->Fill(QString::fromStdString(orbeta.ObjectName));
}

int SettingsDialog::FontSizeShown() const {
  // Read from the text, so an edit not yet finished counts too.
  const QString text = FontSize->findChild<QLineEdit*>()->text();
  return wirko::FontSizeFromText(text.toStdString());
}

void SettingsDialog::accept() {
  wirko::EditorSettings& ust = AppEditorSettings();
  ust.FontSize = FontSizeShown();
  ust.KeepBackup = KopiaZapasowa->isChecked();

  // The page has to be copied before QDialog::accept(), since that call runs done(), which saves
  // the package.
  wirko::SurveyPackage& orbeta = AppSurveyPackage();
  orbeta.FileNames = wirko::SplitMemoLines(Memo1->toPlainText().toStdString());
  orbeta.LoadActive = LadujAktywny->isChecked();
  orbeta.ObjectName = WybierzOrbeta->SelectedName().toStdString();

  emit FontSizeApplied();
  QDialog::accept();
}

void SettingsDialog::done(int result) {
  // Font size and backup are kept whichever way the dialog closes; only the
  // survey object page is dropped without OK.
  wirko::EditorSettings& ust = AppEditorSettings();
  ust.FontSize = FontSizeShown();
  ust.KeepBackup = KopiaZapasowa->isChecked();
  // The box takes the number that was kept: a half-typed 2 counts as 4 and is shown so at the next
  // look.
  FontSize->setValue(ust.FontSize);
  ust.SaveSettings(SettingsStore());
  // Sent on Cancel as well. After OK it is the second signal with the same size, so a receiver
  // must bear the repeat.
  emit FontSizeApplied();
  // After Cancel this saves the package without the page's edits, because only accept() copies
  // them.
  AppSurveyPackage().SaveSettings(SettingsStore());
  // The base call comes last: it hides the dialog and ends exec() with the result.
  QDialog::done(result);
}
