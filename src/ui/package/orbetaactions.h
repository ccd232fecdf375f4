#pragma once
// The survey object file set in the main window: the command that opens the
// object's files, and the object's folder for the file dialogs.
#include <QString>

class ToolHost;

// The active survey object's directory (catalogue, separator, the active
// object's name), or empty when it cannot be obtained or does not exist.
QString ActiveObjectDirectory();

// The directory whose parent holds the package configuration "Orbeta.ini":
// the program's own directory, unless set here or by the environment
// variable WIRKO_PROGRAM_DIR (tests, installations elsewhere). Takes effect
// at the next start-up of the main window. A program in a "bin" folder found
// by itself (installed, e.g. /usr/bin) falls back to the user's
// configuration folder and then /etc/orbeta when its parent has no
// "Orbeta.ini".
void SetOrbetaProgramDirectory(const QString& dir);
QString OrbetaProgramDirectory();

// The command "Ładuj Orbeta": closes the windows of the object loaded before
// (after one question when any window has unsaved changes) and opens the
// files of the object, each in its own window marked as an object file.
void LoadOrbetaFiles(ToolHost& host);
