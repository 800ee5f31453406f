// The key-value preference store: one JSON file in the app data folder.
//
// Reads and writes work on memory; a write schedules one flush on the event loop, so a burst
// of writes costs one file write and the last value wins. Each flush replaces the file
// atomically, so a crash keeps the earlier file whole. Large string values live in side files
// that are only rewritten when they change. A file that cannot be parsed is moved aside and the
// store starts empty.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class Preferences {
 public:
  static std::optional<QString> getString(const QString &key);
  static QString getString(const QString &key, const QString &fallback);
  static std::optional<bool> getBool(const QString &key);
  static bool getBool(const QString &key, bool fallback);
  static std::optional<qint64> getInt(const QString &key);
  static qint64 getInt(const QString &key, qint64 fallback);
  static std::optional<double> getDouble(const QString &key);
  static double getDouble(const QString &key, double fallback);
  static std::optional<QStringList> getStringList(const QString &key);

  static void setString(const QString &key, const QString &value);
  static void setBool(const QString &key, bool value);
  static void setInt(const QString &key, qint64 value);
  static void setDouble(const QString &key, double value);
  static void setStringList(const QString &key, const QStringList &value);
  static void remove(const QString &key);
  static void clear();

  static bool containsKey(const QString &key);
  static QStringList keys(const QString &prefix = {});

  // Writes pending changes now; false when the file could not be written.
  static bool flush();

  static QString filePath();
  static int fileWritesForTesting();
  // Drops the in-memory copy so the next read loads the file again (a "restart").
  static void resetForTesting();
};
