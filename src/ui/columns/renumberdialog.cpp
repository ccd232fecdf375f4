#include "columns/renumberdialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>

#include <limits>

#include "app/toolhost.h"
#include "app/toollines.h"
#include "app/toolregistry.h"
#include "base/filenames.h"
#include "base/prompter.h"
#include "core/text/cp1250.h"
#include "core/text/fileio.h"
#include "editor/editorwindow.h"

RenumberDialog::RenumberDialog(QWidget* parent)
    : OptionDialog(parent, "FormNumeracja", QStringLiteral("Numeracja punktów")) {
  column = AddNumber(QStringLiteral("Numery w kolumnie:"), "SpinEdit1", 1, 100, &ToolOptions::column);

  auto* group = new QGroupBox(QStringLiteral("Nowe numery"), this);
  group->setObjectName(QStringLiteral("RadioGroupNumery"));
  auto* buttons = new QButtonGroup(group);
  bySequence = new QRadioButton(QStringLiteral("Kolejno od:"), group);
  bySequence->setChecked(true);
  byMap = new QRadioButton(QStringLiteral("Według pliku:"), group);
  buttons->addButton(bySequence);
  buttons->addButton(byMap);
  start = new QLineEdit(QString::fromStdString(ToolOptions{}.start), group);
  start->setObjectName(QStringLiteral("EditOd"));
  start->setToolTip(QStringLiteral("Przedrostek i cyfry, np. 1, 1001, P007"));
  step = new QSpinBox(group);
  step->setObjectName(QStringLiteral("SpinEdit2"));
  step->setRange(1, std::numeric_limits<int>::max());
  step->setValue(1);
  mapFile = new QLineEdit(group);
  mapFile->setObjectName(QStringLiteral("EditPlik"));
  mapFile->setToolTip(QStringLiteral("Linie \"STARY NOWY\""));
  mapFile->setMinimumWidth(mapFile->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 32);
  chooseMapFile = new QPushButton(QStringLiteral("..."), group);
  chooseMapFile->setObjectName(QStringLiteral("ButtonPlik"));
  chooseMapFile->setAutoDefault(false);
  auto* grid = new QGridLayout(group);
  grid->addWidget(bySequence, 0, 0);
  grid->addWidget(start, 0, 1);
  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(new QLabel(QStringLiteral("co:"), group));
  stepRow->addWidget(step);
  stepRow->addStretch();
  grid->addLayout(stepRow, 0, 2);
  grid->addWidget(byMap, 1, 0);
  grid->addWidget(mapFile, 1, 1, 1, 2);
  grid->addWidget(chooseMapFile, 1, 3);
  Body()->addWidget(group);

  auto follow = [this] {
    const bool sequence = bySequence->isChecked();
    start->setEnabled(sequence);
    step->setEnabled(sequence);
    mapFile->setEnabled(!sequence);
    chooseMapFile->setEnabled(!sequence);
  };
  connect(bySequence, &QRadioButton::toggled, this, follow);
  follow();
  connect(chooseMapFile, &QPushButton::clicked, this, &RenumberDialog::ChooseMapFile);
}

void RenumberDialog::ChooseMapFile() {
  const QString current = mapFile->text().trimmed();
  const QStringList chosen =
      Prompts().OpenFileNames(this, current.isEmpty() ? QString() : QFileInfo(current).absolutePath());
  if (!chosen.isEmpty()) mapFile->setText(FileNameOnDisk(chosen.first()));
}

void RenumberDialog::Adjust(wirko::RenumberOptions& options) const {
  options.start = wirko::Utf16ToCp1250(start->text().trimmed().toStdU16String());
  options.step = static_cast<std::uint32_t>(step->value());
}

bool RenumberDialog::Confirm() {
  if (bySequence->isChecked()) {
    const QString first = start->text().trimmed();
    if (RefuseTextOutsideCp1250(this, first)) return false;
    const std::string problem = wirko::StartNumberProblem(wirko::Utf16ToCp1250(first.toStdU16String()));
    if (problem.empty()) return true;
    Prompts().Notice(this, QStringLiteral("Kolejno od: \"%1\": %2").arg(first, QString::fromStdString(problem)));
    start->setFocus();
    return false;
  }
  const QString path = mapFile->text().trimmed();
  auto refuse = [this](const QString& why) {
    Prompts().Notice(this, QStringLiteral("Według pliku: ") + why);
    mapFile->setFocus();
    return false;
  };
  if (path.isEmpty()) return refuse(QStringLiteral("podaj plik linii \"STARY NOWY\""));
  std::string bytes;
  if (wirko::FileError error = wirko::ReadWholeFile(SystemFileName(path), bytes))
    return refuse(QString::fromStdString(error.message));
  if (wirko::RenumberMapError error = wirko::RenumberMap::Read(std::move(bytes), map_))
    return refuse(path + QStringLiteral(": ") + QString::fromStdString(error.message));
  return true;
}

void RenumberLines(EditorWindow* editor, const wirko::RenumberOptions& options, const wirko::RenumberMap* map) {
  const std::optional<LineRange> range = SelectedLines(editor);
  editor->Document().RunWholeDocumentTool(
      [&](const ToolInput& input) {
        WholeDocumentChange change;
        NewDocumentText& text = change.text.emplace(input.lineBreak, ExpectedTextBytes(input));
        wirko::PointNumbering numbering(options);
        std::string renumbered;
        for (std::size_t i = 0; i < input.lines.size(); ++i) {
          const int line = static_cast<int>(i) + 1;
          const std::string_view old = input.lines[i];
          if (range && (line < range->first || line > range->second)) {
            text.AddLine(old);
            continue;
          }
          if (map)
            wirko::RenumberLineInto(old, renumbered, options.column, *map);
          else
            wirko::RenumberLineInto(old, renumbered, options, numbering);
          text.AddLine(renumbered);
        }
        return change;
      },
      UndoRule::ClearHistory);
}

namespace {

const ToolRegistration kRenumbering([](ToolHost& host) {
  auto* dialog = new RenumberDialog(host.HostWindow());
  dialog->hide();
  host.OnEditorCommand(QStringLiteral("Numeruj"), [dialog](EditorRef editor) {
    if (dialog->exec() != QDialog::Accepted || !editor) return;
    RenumberLines(editor, dialog->Options(), dialog->Map());
  });
});

}  // namespace
