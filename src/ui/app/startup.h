#pragma once
// Process-wide set-up done once before the main window is created.

// The decimal separator of numbers in documents starts from the system's
// regional settings.
void InitDecimalSeparatorFromLocale();

// The interface is Polish: Qt's own texts (file dialogs, standard buttons,
// input boxes) follow it where Qt's translations are installed.
void InstallPolishTranslations();
