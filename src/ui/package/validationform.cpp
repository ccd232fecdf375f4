/*
 * Runs the modeless check window, which looks for faulty lines in whichever editor window is
 * active. OpenFor chooses the file kind, and the buttons then lead to RunCheck, which searches
 * from the caret's line and either reports a correct file or shows and marks the first fault.
 * Apart from the kind, progress is kept only in the editor's caret, so moving the caret between
 * two presses changes where Skip resumes.
 */
#include "package/validationform.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/documentnumbers.h"
#include "app/toolhost.h"
#include "base/prompter.h"
#include "editor/editorwindow.h"

namespace {

// A QPointer turns null by itself when the window is destroyed, so SprForm() then returns nullptr
// and not a dangling pointer.
QPointer<ValidationWindow>& Instance() {
  static QPointer<ValidationWindow> form;
  return form;
}

}  // namespace

ValidationWindow* SprForm() { return Instance(); }

ValidationWindow::ValidationWindow(ToolHost& host)
    : QDialog(host.HostWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), host_(host) {
  setObjectName(QStringLiteral("SprForm"));
  setWindowTitle(QStringLiteral("Sprawdź poprawność plików"));
  // The editor stays usable while the window is open, so a fault can be corrected before the check
  // goes on.
  setModal(false);

  KindHeading = new QLabel(QStringLiteral("Sprawdź poprawność pliku typu:"), this);
  LabelTyp = new QLabel(this);
  LabelTyp->setAlignment(Qt::AlignCenter);
  QFont big = LabelTyp->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  LabelTyp->setFont(big);
  LabelBlad = new QLabel(this);
  LabelBlad->setWordWrap(true);
  LabelBlad->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelBlad->setStyleSheet(QStringLiteral("color: red;"));
  LabelBlad->setMinimumSize(260, 64);

  BtnSprawdz = new QPushButton(QStringLiteral("Sprawdź plik"), this);
  BtnPomin = new QPushButton(QStringLiteral("Pomiń"), this);
  BtnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
  // Without this, Enter in the dialog would press one of the buttons, as QDialog makes its push
  // buttons auto-default.
  for (QPushButton* b : {BtnSprawdz, BtnPomin, BtnAnuluj}) b->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(KindHeading);
  left->addWidget(LabelTyp);
  left->addWidget(LabelBlad, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(BtnSprawdz);
  right->addWidget(BtnPomin);
  right->addWidget(BtnAnuluj);
  right->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnSprawdz, &QPushButton::clicked, this, &ValidationWindow::CheckFile);
  connect(BtnPomin, &QPushButton::clicked, this, &ValidationWindow::Skip);
  connect(BtnAnuluj, &QPushButton::clicked, this, &ValidationWindow::Cancel);

  Instance() = this;
}

void ValidationWindow::OpenFor(wirko::CheckKind kind) {
  kind_ = kind;
  LabelTyp->setText(QString::fromStdString(wirko::KindWord(kind)));
  // A fault found for the previous kind must not stand under the new heading.
  LabelBlad->clear();
  show();
  raise();
  activateWindow();
}

QString ValidationWindow::FaultText() const { return LabelBlad->text(); }

void ValidationWindow::CheckFile() {
  EditorWindow* editor = host_.ActiveEditor();
  if (editor == nullptr) return;
  editor->SetCaret(1, 1);
  editor->ClearMarkers();
  RunCheck(editor);
}

void ValidationWindow::Skip() {
  EditorWindow* editor = host_.ActiveEditor();
  if (editor == nullptr) return;
  // The caret stays on the last line when it is there already (the last line
  // of data: the file's end is none).
  editor->SetCaret(std::min(editor->CaretLine() + 1, std::max(1, editor->Document().DataLineCount())),
                   editor->CaretColumn());
  RunCheck(editor);
}

// Only hides the window: the kind, the fault text and the markers in the document are left as they
// are.
void ValidationWindow::Cancel() { hide(); }

void ValidationWindow::RunCheck(EditorWindow* editor) {
  LabelBlad->clear();
  // Lines are fetched through the callback by number, with the count of data lines as the limit,
  // so the file's end is not checked as a line.
  const std::optional<wirko::FaultyLine> fault =
      wirko::FindFirstFault(kind_, DocumentDecimalSeparator(), editor->Document().DataLineCount(),
                            editor->CaretLine(),
                            [editor](int line) { return editor->Document().Line(line); });
  if (!fault) {
    // The notice runs a nested event loop in which the editor window may
    // close: nothing follows it here.
    Prompts().Notice(this, QString::fromStdString(wirko::FileCorrectMessage()));
    return;
  }
  editor->ShowLine(fault->line);
  editor->AddMarker(fault->line);
  editor->RefreshStatusBar();
  editor->RepaintMarkers();
  LabelBlad->setText(QString::fromStdString(wirko::FaultHeading()) + QLatin1Char('\n') +
                     QString::fromStdString(wirko::FaultExplanation(fault->fault)));
}
