#pragma once
// The survey object's folder, used as the starting folder of the Open and
// Save As dialogs when the package reports one.
#include <QString>
#include <functional>

// The survey object's directory, or empty when it is unknown or cannot be
// obtained (an error of the provider is swallowed).
QString ObjectDirectoryForDialogs();

// The survey object code installs the function that reports its directory.
void SetObjectDirectoryProvider(std::function<QString()> provider);
