// The asset bundle: fonts, the question banks, the catalogue backup, sounds and images, as
// files in "data/assets" beside the executable. Names are given as the app knows them
// ("assets/fonts/cairo.ttf", "audio/sfx/tap.m4a"); a leading "assets/" is the bundle itself.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

class AssetBundle {
 public:
  static QString root();
  static QString path(const QString &name);
  static bool exists(const QString &name);
  // Bytes of an asset; nullopt when it is missing or unreadable.
  static std::optional<QByteArray> load(const QString &name);
  static std::optional<QString> loadString(const QString &name);

  static void setRootForTesting(const QString &root);
  static void resetForTesting();
};
