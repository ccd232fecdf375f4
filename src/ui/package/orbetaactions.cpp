/*
 * Connects the application to the survey package: it settles where the package configuration is
 * looked for, supplies the active object's folder to the file dialogs and opens the object's files
 * in editor windows. InstallOrbetaActions has to run first, since it sets up the shared
 * AppSurveyPackage() that ActiveObjectDirectory and LoadOrbetaFiles read afterwards. The program
 * directory is worked out anew on each request, but the package receives it only during that
 * installation.
 */
#include "package/orbetaactions.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/appstate.h"
#include "base/dialogfolders.h"
#include "base/prompter.h"
#include "base/settingsstore.h"
#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "core/package/orbeta.h"
#include "editor/editorwindow.h"

namespace {

QString& ProgramDirOverride() {
  static QString dir;
  return dir;
}

}  // namespace

void SetOrbetaProgramDirectory(const QString& dir) { ProgramDirOverride() = dir; }

// The first non-empty source wins: the directory set by SetOrbetaProgramDirectory, then
// WIRKO_PROGRAM_DIR, then the executable's own folder. A relative path is resolved against the
// current working directory.
QString OrbetaProgramDirectory() {
  QString dir = ProgramDirOverride();
  if (dir.isEmpty()) dir = qEnvironmentVariable("WIRKO_PROGRAM_DIR");
  if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
  return QDir::toNativeSeparators(QDir(dir).absolutePath());
}

// Where a program installed among the system's programs also looks for
// "Orbeta.ini": the user's configuration folder, then /etc/orbeta.
std::vector<std::string> FallbackConfigPaths() {
  wirko::PackageConfigPlaces places;
  places.programDir = OrbetaProgramDirectory().toStdString();
  // True when either override supplied the directory, so these two tests must match the sources
  // tried in OrbetaProgramDirectory.
  places.programDirNamed =
      !ProgramDirOverride().isEmpty() || !qEnvironmentVariable("WIRKO_PROGRAM_DIR").isEmpty();
  places.userConfigDir =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
          .filePath(QStringLiteral("Orbeta"))
          .toStdString();
  return wirko::PackageConfigFallbacks(places);
}

QString ActiveObjectDirectory() {
  const wirko::SurveyPackage& orbeta = AppSurveyPackage();
  const QString dir =
      QString::fromStdString(orbeta.ObjectDirectory(orbeta.ActiveObjectName()));
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return QString();
  return dir;
}

void LoadOrbetaFiles(ToolHost& host) {
  const QList<EditorWindow*> windows = host.EditorWindows();
  // An unsaved window of any kind raises the question, though only object files are closed below.
  const bool anyModified =
      std::any_of(windows.begin(), windows.end(), [](const EditorWindow* e) { return e->Document().IsModified(); });
  if (anyModified &&
      Prompts().Ask(host.HostWindow(),
                    QStringLiteral("Część plików została zmodyfikowana i nie jest zapisana\n"
                                   "Modyfikacje zostaną utracone\n"
                                   "Czy wczytać ORBETA mimo to?"),
                    QMessageBox::Yes | QMessageBox::No, QString(),
                    Prompter::Kind::Warning) != QMessageBox::Yes)
    return;

  // The files of the object loaded before go without a question; their
  // changes are dropped. Other windows stay as they are.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    // The list is a copy taken before the question, so closing a window does not disturb this
    // iteration.
    EditorWindow* editor = *it;
    if (!editor->Document().IsObjectFile()) continue;
    // Clearing the flag first is what lets the window close without asking about its changes.
    editor->Document().SetModified(false);
    host.CloseEditorWindow(editor);
  }

  const wirko::SurveyPackage& orbeta = AppSurveyPackage();
  const auto isFile = [](const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isFile();
  };
  for (const std::string& path : orbeta.ObjectFilePaths(orbeta.ObjectNameToLoad(), isFile))
    host.OpenEditorWindow(QString::fromStdString(path), true);

  host.MaximiseActiveWindow();
}

void InstallOrbetaActions(ToolHost& host) {
  // Assigned before Create, so the fallback places are already known when the package is set up.
  AppSurveyPackage().FallbackConfigPaths = FallbackConfigPaths();
  AppSurveyPackage().Create(SettingsStore(), OrbetaProgramDirectory().toStdString());
  SetObjectDirectoryProvider(ActiveObjectDirectory);
  host.OnCommand(QStringLiteral("OrbetaLaduj"), [&host] { LoadOrbetaFiles(host); });
}
