#include "base/prompter.h"

#include "base/filenames.h"
#include "base/questionwindows.h"
#include "core/text/cp1250.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QPrintDialog>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

QMessageBox::Icon IconOf(Prompter::Kind kind) {
  switch (kind) {
    case Prompter::Kind::Information: return QMessageBox::Information;
    case Prompter::Kind::Warning: return QMessageBox::Warning;
    case Prompter::Kind::Error: return QMessageBox::Critical;
    case Prompter::Kind::Question: return QMessageBox::Question;
  }
  // The switch has no default label, so a compiler can warn when a new Kind lacks a case; a value
  // outside the enum ends up here.
  return QMessageBox::NoIcon;
}

// Used by Ask for an empty caption; Notice falls back to the application name instead.
QString DefaultCaption(Prompter::Kind kind) {
  switch (kind) {
    case Prompter::Kind::Information: return QStringLiteral("Informacja");
    case Prompter::Kind::Warning: return QStringLiteral("Ostrzeżenie");
    case Prompter::Kind::Error: return QStringLiteral("Błąd");
    case Prompter::Kind::Question: return QStringLiteral("Potwierdzenie");
  }
  return QString();
}

// Polish texts of the standard buttons.
void TranslateButtons(QMessageBox& box) {
  // Visits just the buttons the box already has, so the call belongs after the box got its buttons
  // and before exec().
  for (QAbstractButton* button : box.buttons()) {
    switch (box.standardButton(button)) {
      case QMessageBox::Yes: button->setText(QStringLiteral("Tak")); break;
      case QMessageBox::No: button->setText(QStringLiteral("Nie")); break;
      case QMessageBox::Cancel: button->setText(QStringLiteral("Anuluj")); break;
      case QMessageBox::Ok: button->setText(QStringLiteral("OK")); break;
      case QMessageBox::Abort: button->setText(QStringLiteral("Przerwij")); break;
      case QMessageBox::Retry: button->setText(QStringLiteral("Ponów")); break;
      case QMessageBox::Ignore: button->setText(QStringLiteral("Ignoruj")); break;
      case QMessageBox::Close: button->setText(QStringLiteral("Zamknij")); break;
      default: break;
    }
  }
}

// An input box is wide enough for its whole caption, which window managers
// draw in bold beside the title bar's icon and buttons, and for its prompt.
// The dialog sizes itself to its layout, so the prompt is what is widened.
void WidenInputBox(QInputDialog& dialog, const QString& caption) {
  const int wanted = WindowWidthForCaption(dialog, caption);
  const int natural = dialog.sizeHint().width();  // lays the dialog out
  auto* prompt = dialog.findChild<QLabel*>();
  if (prompt != nullptr && dialog.layout() != nullptr && wanted > natural) {
    const QMargins margins = dialog.layout()->contentsMargins();
    prompt->setMinimumWidth(wanted - margins.left() - margins.right());
  }
}

// A box belongs to the window that raised it and opens above it with the
// focus. A window kept on top (the search and replace dialogs, the
// character-list window) would otherwise cover a box that only belongs to the
// main window: the box, unseen, would take the keyboard and the dialog would
// look frozen. The box shares the raising window's place on top and is raised
// and activated once it is shown.
void OpenAboveRaiser(QDialog& box, QWidget* raiser) {
  QWidget* owner = raiser != nullptr ? raiser->window() : nullptr;
  if (owner != nullptr && box.parentWidget() != owner) box.setParent(owner, box.windowFlags());
  if (owner != nullptr && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  QTimer::singleShot(0, &box, [&box] {
    box.raise();
    box.activateWindow();
  });
}

}  // namespace

int WindowWidthForCaption(const QWidget& window, const QString& caption) {
  QFont titleFont = window.font();
  titleFont.setBold(true);
  const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return QFontMetrics(titleFont).horizontalAdvance(caption) + 5 * std::max(titleBar, 24);
}

namespace {

class PlatformPrompter : public Prompter {
 public:
  void Notice(QWidget* parent, const QString& text, const QString& caption, Kind kind) override {
    QMessageBox box(IconOf(kind), caption.isEmpty() ? QApplication::applicationName() : caption,
                    text, QMessageBox::Ok, parent);
    TranslateButtons(box);
    OpenAboveRaiser(box, parent);
    box.exec();
  }

  QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                  QMessageBox::StandardButtons buttons, const QString& caption,
                                  Kind kind) override {
    QMessageBox box(IconOf(kind), caption.isEmpty() ? DefaultCaption(kind) : caption, text,
                    buttons, parent);
    TranslateButtons(box);
    OpenAboveRaiser(box, parent);
    box.exec();
    QMessageBox::StandardButton answer = box.standardButton(box.clickedButton());
    if (answer != QMessageBox::NoButton) return answer;
    // Closed without a button: the way out the box offers.
    if (buttons & QMessageBox::Cancel) return QMessageBox::Cancel;
    if (buttons & QMessageBox::No) return QMessageBox::No;
    return QMessageBox::NoButton;
  }

  bool Input(QWidget* parent, const QString& caption, const QString& prompt,
             QString& value) override {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Anuluj"));
    WidenInputBox(dialog, caption);
    OpenAboveRaiser(dialog, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.textValue();
    return true;
  }

  bool AskTabConversion(QWidget* centreOn) override {
    TabConversionQuestion window(centreOn);
    return window.exec() == QDialog::Accepted;
  }

  bool AskAttention(QWidget* parent, const QString& text) override {
    QuestionWindow window(text, parent);
    OpenAboveRaiser(window, parent);
    return window.exec() == QDialog::Accepted;
  }

  QStringList OpenFileNames(QWidget* parent, const QString& startDir) override {
    QFileDialog dialog(parent, QStringLiteral("Otwórz"), startDir,
                       QStringLiteral("All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) return {};
    QStringList files = dialog.selectedFiles();
    for (QString& file : files) file = FileNameOnDisk(file);
    return files;
  }

  QString SaveFileName(QWidget* parent, const QString& startDir) override {
    QFileDialog dialog(parent, QStringLiteral("Zapisz jako"), startDir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The editor asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : FileNameOnDisk(files.first());
  }

  bool RunPrintDialog(QPrintDialog& dialog) override { return dialog.exec() == QDialog::Accepted; }
};

// Null selects the platform dialogs. Nothing here deletes the object, so whoever installs one must
// reset the pointer before destroying it.
Prompter* current = nullptr;

}  // namespace

Prompter& Prompts() {
  static PlatformPrompter platform;
  return current != nullptr ? *current : platform;
}

void SetPrompter(Prompter* prompter) { current = prompter; }

bool RefuseTextOutsideCp1250(QWidget* raiser, const QString& text) {
  const std::optional<char32_t> missing = wirko::FirstCharacterOutsideCp1250(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
  if (!missing) return false;
  Prompts().Notice(raiser, QString::fromStdString(wirko::CharacterOutsideCp1250Message(*missing)),
                   QString(), Prompter::Kind::Warning);
  return true;
}
