/*
 * Turns a drag's URLs into native file paths, all or nothing: one non-local URL empties the whole
 * list.
 */
#include "base/droppedfiles.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    files << QDir::toNativeSeparators(url.toLocalFile());
  }
  return files;
}
