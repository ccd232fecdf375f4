#pragma once
// Process-wide set-up done once before the main window is created.

// Editor controls get a plain accessibility interface: the control's own one
// counts characters from the start of the document on every edit and caret
// move, which makes big documents sluggish.
void InstallEditorAccessibility();

// The decimal separator of numbers in documents starts from the system's
// regional settings.
void InitDecimalSeparatorFromLocale();
