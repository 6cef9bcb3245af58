#pragma once
// Command icons from the desktop's icon theme; where the theme has none, a small drawn icon
// (a coloured tile with the command's first letter) so that no button is left blank.
#include <QIcon>
#include <QString>

namespace dvk {

// Picks an icon theme when the platform names none (a bare X server, the offscreen platform).
void EnsureIconTheme();

QIcon ThemeIcon(const char* themeName, const QString& text);

// The program's own icon: a window with a handle.
QIcon ProgramIcon();

}  // namespace dvk
