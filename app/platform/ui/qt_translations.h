// Qt's own dialogs (files, colours, printing) and its context menus speak the interface's
// Arabic: Qt's translations for Arabic are loaded once at start-up from the folder the Qt
// installation keeps them in. Without them installed the dialogs stay in English.
#pragma once

class QApplication;

namespace qt_translations {
// Loads them; false when none was found.
bool installArabic(QApplication &app);
}  // namespace qt_translations
