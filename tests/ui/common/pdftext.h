#pragma once
// Reading printouts back from PDF files with poppler's tools.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// What the program writes on standard output; "<failed>" when it fails.
inline QString ToolOutput(const QString& program, const QStringList& arguments) {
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
