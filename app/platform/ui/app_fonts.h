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
};
