#pragma once
// Qt's own dialogs (printing, files, colours, standard buttons) speak Russian like the rest of
// the program: Qt's Russian catalog is installed on the application when the system has it
// (Debian's qt6-translations-l10n). Without it they stay in English; nothing else depends on it.
class QCoreApplication;

namespace dvk {

// True when the catalog was found and installed.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace dvk
