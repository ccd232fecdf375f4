#pragma once
// Reading printouts back from PDF files with poppler's tools.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

// The Unix name of a file under Wine; empty on Windows itself or for what
// is not an absolute file name.
inline QString UnderWineUnixName(const QString& path) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  static const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (unixName == nullptr || !QFileInfo(path).isAbsolute()) return QString();
  char* name = unixName(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()));
  if (name == nullptr) return QString();
  const QString result = QString::fromUtf8(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// Under Wine the tools are the machine's own Linux programs. Wine starts
// one from a Windows program, but hands it none of the program's handles and
// does not wait for it: the shell writes the output to a file, renamed once
// complete, and the test waits for that name.
inline std::optional<QString> ToolOutputUnderWine(const QString& program, const QStringList& arguments) {
  if (UnderWineUnixName(QStringLiteral("C:/")).isEmpty()) return std::nullopt;
  static int runs = 0;
  const QString base = QDir::temp().filePath(
      QStringLiteral("wirko-tool-%1-%2").arg(GetCurrentProcessId()).arg(++runs));
  const auto quoted = [](QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
  };
  QString script = quoted(program);
  for (const QString& argument : arguments) {
    const QString unixName = UnderWineUnixName(argument);
    script += QLatin1Char(' ') + quoted(unixName.isEmpty() ? argument : unixName);
  }
  QFile::remove(base + QStringLiteral(".out"));
  QFile::remove(base + QStringLiteral(".failed"));
  QFile(base + QStringLiteral(".part")).open(QIODevice::WriteOnly);  // so that it has a Unix name
  const QString part = UnderWineUnixName(base + QStringLiteral(".part"));
  const QString out = part.chopped(5) + QStringLiteral(".out");
  const QString failed = part.chopped(5) + QStringLiteral(".failed");
  script += QStringLiteral(" >%1 2>/dev/null && mv %1 %2 || : >%3").arg(quoted(part), quoted(out), quoted(failed));
  if (!QProcess::startDetached(QStringLiteral("Z:/bin/sh"), {QStringLiteral("-c"), script}))
    return QStringLiteral("<failed>");
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 60000) {
    QFile result(base + QStringLiteral(".out"));
    if (result.open(QIODevice::ReadOnly)) {
      const QString text = QString::fromUtf8(result.readAll());
      result.close();
      result.remove();
      return text;
    }
    if (QFile::exists(base + QStringLiteral(".failed"))) break;
    QThread::msleep(20);
  }
  QFile::remove(base + QStringLiteral(".part"));
  QFile::remove(base + QStringLiteral(".failed"));
  return QStringLiteral("<failed>");
}
#endif

// What the program writes on standard output; "<failed>" when it fails.
inline QString ToolOutput(const QString& program, const QStringList& arguments) {
#ifdef Q_OS_WIN
  if (const std::optional<QString> output = ToolOutputUnderWine(program, arguments)) return *output;
#endif
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("<failed>");
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPages(const QString& pdf) {
  static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
  return pages.match(ToolOutput("pdfinfo", {pdf})).captured(1).toInt();
}

// The text of pages first..last, one string per line, without empty lines.
inline QStringList PdfLines(const QString& pdf, int first = 0, int last = 0) {
  QStringList arguments{"-layout"};
  if (first > 0) arguments << "-f" << QString::number(first) << "-l" << QString::number(last);
  arguments << pdf << "-";
  QStringList lines =
      ToolOutput("pdftotext", arguments).split(QRegularExpression("[\r\n\f]+"), Qt::SkipEmptyParts);
  for (QString& line : lines) line = line.trimmed();
  lines.removeAll(QString());
  return lines;
}
