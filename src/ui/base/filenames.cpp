#include "base/filenames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <vector>

#include "core/text/fileio.h"

QString FileNameFromSystem(std::string_view name) {
  const std::u16string text = wirko::FileNameAsUtf16(name);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string SystemFileName(const QString& name) {
  return wirko::FileNameFromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<std::size_t>(name.size())));
}

QStringList ArgumentsFromSystem(int argc, char** argv) {
#ifdef _WIN32
  // Qt takes them from the system's UTF-16 command line: nothing is lost.
  (void)argc;
  (void)argv;
  return QCoreApplication::arguments().mid(1);
#else
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(FileNameFromSystem(argv[i]));
  return arguments;
#endif
}

QString AbsoluteFileName(const QString& name) {
  if (name.isEmpty() || QDir::isAbsolutePath(name)) return name;
#ifdef _WIN32
  return QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
#else
  std::vector<char> folder(4096);
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return name;  // no folder to go by: as given
    folder.resize(folder.size() * 2);
  }
  QString path = FileNameFromSystem(folder.data());
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  // "./xy.sta" is the folder's own xy.sta; a ".." stays, as the system
  // would follow it (through a link it is not the folder above).
  QStringView rest(name);
  while (rest.startsWith(QLatin1String("./"))) rest = rest.mid(2);
  return path + rest.toString();
#endif
}

QString FileNameOnDisk(const QString& dialogName) {
  if (!dialogName.contains(QChar::ReplacementCharacter) ||
      wirko::KindOf(SystemFileName(dialogName)) != wirko::PathKind::Missing)
    return dialogName;
  // Part by part from the root: a part that exists as given stays; one that
  // does not is looked for among its folder's entries by Qt's reading of them.
  const QStringList parts = dialogName.split(QLatin1Char('/'));
  std::string path;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const std::string folder = i == 0 ? std::string() : path.empty() ? std::string("/") : path;
    const std::string given = (i == 0 ? std::string() : path + "/") + SystemFileName(parts[i]);
    if (i == 0 || !parts[i].contains(QChar::ReplacementCharacter) ||
        wirko::KindOf(given) != wirko::PathKind::Missing) {
      path = given;
      continue;
    }
    std::string found;
    int matches = 0;
    for (const std::string& entry : wirko::FolderEntryNames(folder))
      if (QFile::decodeName(QByteArray(entry.data(), static_cast<qsizetype>(entry.size()))) == parts[i]) {
        found = entry;
        ++matches;
      }
    path = matches == 1 ? path + "/" + found : given;
  }
  return FileNameFromSystem(path);
}
