#pragma once
// Process-wide set-up done once before the main window is created.

// The decimal separator of numbers in documents starts from the system's
// regional settings.
void InitDecimalSeparatorFromLocale();

// The interface is Polish: Qt's own texts (file dialogs, standard buttons,
// input boxes) follow it. The copy installed with the program comes first
// (WIRKO_TRANSLATIONS_DIR, relative to the program's folder), then Qt's own.
void InstallPolishTranslations();
