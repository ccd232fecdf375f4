#pragma once
// Files dragged in from the file manager (Explorer on Windows): the main
// window opens each one in a window of its own, wherever it is dropped.
#include <QStringList>

class QMimeData;

// The local files a drag carries, as the system names them; empty when it
// carries anything else (text, a web address).
QStringList DroppedFiles(const QMimeData* data);
