#pragma once
// The command pictures and the two tab icons, from the vendored SVG set.
#include <QIcon>
#include <QString>

// The icon of that file name (without ".svg") under resources/icons.
QIcon CommandIcon(const QString& name);
// The quick-search picture with the digit 1..8 drawn over it.
QIcon QuickSearchIcon(int digit);
// Tab icons: the survey package emblem (red) and a plain page.
QIcon EmblemIcon();
QIcon PageIcon();
