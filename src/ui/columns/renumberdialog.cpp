/*
 * Renumbers the points in a column, either in sequence or by a map of old and new numbers. On OK
 * the dialog checks the chosen source, and Confirm reads the map file into map_. RenumberLines
 * then gets the options and Map(), where a null map means a sequence. It counts places in the
 * sequence over the whole range first and rewrites the lines piece by piece afterwards, since the
 * pieces are not asked for from the top down.
 */
#include "columns/renumberdialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "app/toolhost.h"
#include "app/toollines.h"
#include "app/toolregistry.h"
#include "base/filenames.h"
#include "base/prompter.h"
#include "core/text/cp1250.h"
#include "core/text/fields.h"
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
  // Keeps Enter in a field from opening the file box: a push button in a dialog is otherwise an
  // auto-default one.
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
  // bySequence was checked before the signal was connected, so the first state is set by this
  // call.
  follow();
  connect(chooseMapFile, &QPushButton::clicked, this, &RenumberDialog::ChooseMapFile);
}

void RenumberDialog::ChooseMapFile() {
  const QString current = mapFile->text().trimmed();
  const QStringList chosen =
      Prompts().OpenFileNames(this, current.isEmpty() ? QString() : QFileInfo(current).absolutePath());
  // Cancelling leaves the field as it was; of several files the first counts.
  if (!chosen.isEmpty()) mapFile->setText(FileNameOnDisk(chosen.first()));
}

void RenumberDialog::Adjust(wirko::RenumberOptions& options) const {
  // Trimmed and converted just as in Confirm, which has already refused text that CP1250 cannot
  // hold.
  options.start = wirko::Utf16ToCp1250(start->text().trimmed().toStdU16String());
  // The box starts at 1, so the cast never meets a negative number.
  options.step = static_cast<std::uint32_t>(step->value());
}

// Checks only the source that is chosen; what stands in the other, disabled fields does not
// matter.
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
  // The map is read once, here: a later change to the file has no effect until the next OK.
  if (wirko::RenumberMapError error = wirko::RenumberMap::Read(std::move(bytes), map_))
    return refuse(path + QStringLiteral(": ") + QString::fromStdString(error.message));
  return true;
}

void RenumberLines(EditorWindow* editor, const wirko::RenumberOptions& options, const wirko::RenumberMap* map) {
  const std::optional<LineRange> range = SelectedLines(editor);
  editor->Document().RunWholeDocumentTool([&](const ToolInput& input) {
    const int count = static_cast<int>(input.lines.size());
    // Lines count from 1 and both ends belong to the range, hence the "- 1" wherever a line is
    // looked up.
    const int first = range ? range->first : 1, last = range ? range->second : count;
    // The document asks for the new lines a piece at a time, from the last
    // piece to the first: each line's place in the numbering (how many lines
    // of the range before it have the column) is counted beforehand.
    std::vector<std::uint32_t> numbered;
    if (!map) {
      // An empty document gives first 1 and last 0, so nothing is reserved and the loop below does
      // not run.
      numbered.reserve(static_cast<std::size_t>(std::max(0, last - first + 1)));
      std::uint32_t before = 0;
      for (int line = first; line <= last; ++line) {
        // Stored before the line itself is counted. If the first and third of three lines have the
        // column, numbered is 0, 1, 1, and the third line takes the second number.
        numbered.push_back(before);
        if (wirko::ExtractField(input.lines[static_cast<std::size_t>(line - 1)], options.column).found()) ++before;
      }
    }
    WholeDocumentChange change;
    // The lines are held by reference and the map by pointer, so both must outlive the last call
    // of rewrite; the options and counts belong to the lambda.
    change.rewrite = [&lines = input.lines, options, map, first, last, numbered = std::move(numbered)](
                         int from, int to, NewDocumentText& text) {
      std::optional<wirko::PointNumbering> numbering;
      std::string renumbered;
      for (int line = from; line <= to; ++line) {
        const std::string_view old = lines[static_cast<std::size_t>(line - 1)];
        text.StartLine();
        if (line < first || line > last) {
          text.Append(old);
          continue;
        }
        if (map) {
          wirko::RenumberLineInto(old, renumbered, options.column, *map);
        } else {
          if (!numbering) {
            numbering.emplace(options);
            numbering->AdvanceBy(numbered[static_cast<std::size_t>(line - first)]);
          }
          wirko::RenumberLineInto(old, renumbered, options, *numbering);
        }
        text.Append(renumbered);
      }
    };
    return change;
  });
}

namespace {

const ToolRegistration kRenumbering([](ToolHost& host) {
  auto* dialog = new RenumberDialog(host.HostWindow());
  dialog->hide();
  host.OnEditorCommand(QStringLiteral("Numeruj"), [dialog](EditorRef editor) {
    // The editor is tested after exec because its window may be gone by the time the dialog
    // closes.
    if (dialog->exec() != QDialog::Accepted || !editor) return;
    // Map() points into the dialog, which is kept after the run.
    RenumberLines(editor, dialog->Options(), dialog->Map());
  });
});

}  // namespace
