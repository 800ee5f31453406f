// Loads the bundle's font files into the application font database.
#pragma once
#include <QString>
#include <QStringList>

class AppFonts {
 public:
  // Registers every font file in "assets/fonts" ("cairo.ttf" among them) that is not loaded
  // yet; a missing folder or a broken file is skipped. Returns the bundle's families.
  static QStringList registerBundleFonts();
  // The first of the wanted families that the font database knows, else the default family.
  static QString firstAvailable(const QStringList &wanted);
  // Lists the installed fonts on a worker thread, once the application exists: the first text
  // or family asked for then finds the list made, or waits for the rest of it (Qt's font
  // database functions are thread-safe; it holds its lock while it lists). With many fonts
  // installed, reading the font system's configuration and listing its fonts is a large share
  // of the start.
  static void listInstalledInBackground();
};
