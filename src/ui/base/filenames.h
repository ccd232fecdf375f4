#pragma once
// File names between Qt and the file layer. The file layer takes a name as
// the system gives it (on Linux any bytes, not only UTF-8); Qt holds names
// as text, and its own conversion would put U+FFFD for every byte of a name
// that is not UTF-8 (a Latin-2 name), so that the file could never be found
// again. Every name the editor opens or saves goes through these.
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

// A name as the system gives it, as text that goes back to the same bytes
// (wirko::FileNameAsUtf16).
QString FileNameFromSystem(std::string_view name);
// The system's name for that text.
std::string SystemFileName(const QString& name);

// The program's arguments after its name, file names kept as the system gave
// them (QApplication takes its own options out of argv first).
QStringList ArgumentsFromSystem(int argc, char** argv);

// A name given relative to the current folder (a file named on the command
// line) as the full path the windows show; a full path or an empty name
// comes back as it is. The folder is read as the system gives it, so that
// a folder whose name is not UTF-8 keeps its bytes.
QString AbsoluteFileName(const QString& name);

// The name of an existing file that a file dialog gave back: where a part of
// the path does not exist as given because Qt could not read its name, the
// one entry of its folder that Qt shows by that text. Other names come back
// as they are.
QString FileNameOnDisk(const QString& dialogName);
