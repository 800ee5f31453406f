// The key-value preference store: one JSON file in the app data folder.
//
// Reads and writes work on memory; a write schedules one flush on the event loop, so a burst
// of writes costs one file write and the last value wins. Each flush replaces the file
// atomically (AtomicFileWriter), so a crash or a full disk keeps the earlier file whole. A flush
// that fails keeps every change in memory, tells the user once why (a full disk, a folder that
// may not be written) and what waits, and is tried again after a growing pause, at the next
// write and at the quit; the user hears when the changes are saved after all. Large string
// values live in side files that are only rewritten when they change; only side files the store
// named itself are read.
// A file damaged in places keeps every entry that can be read and only its damaged values go
// aside (preference_file_salvage.h), with a whole copy of the file beside it; a file of which
// nothing can be told apart is moved aside and the store starts empty. A stored value of
// another kind than the one asked for reads as absent, with one log line. A value the app does
// not change is written back as it stood in the file, also where a parse would write it another
// way (99999999999999999999 stays that, not 1e+20).
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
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
  // A text value as its UTF-8 bytes: a large text (a ledger of megabytes) is read and held
  // without a UTF-16 copy. None as getString gives none.
  static std::optional<QByteArray> getUtf8(const QString &key);

  static void setString(const QString &key, const QString &value);
  // The same as setString of the decoded text, stored and written as these bytes when they are
  // valid UTF-8.
  static void setUtf8(const QString &key, const QByteArray &utf8);
  static void setBool(const QString &key, bool value);
  static void setInt(const QString &key, qint64 value);
  static void setDouble(const QString &key, double value);
  static void setStringList(const QString &key, const QStringList &value);
  static void remove(const QString &key);
  static void clear();

  // The stored value written out as JSON, whatever its kind (a text kept in a side file as its
  // JSON string); none when the key is absent. For keeping a value aside whole and for readers
  // that take apart a value of the wrong kind.
  static std::optional<QByteArray> storedJson(const QString &key);
  // Stores the value of `from` whole under `to` (a large text in its own side file again); false
  // when `from` holds nothing.
  static bool copyValue(const QString &from, const QString &to);
  // Whether both keys hold the same value (two absent keys do).
  static bool holdsSameValue(const QString &a, const QString &b);

  static bool containsKey(const QString &key);
  static QStringList keys(const QString &prefix = {});

  // Writes pending changes now; false when the file could not be written.
  static bool flush();
  // Whether changes wait in memory because their save failed (a full disk, a folder that may not
  // be written): they are lost if the app ends now.
  static bool hasChangesItCannotSave();

  // Problems the user must hear about, in Arabic: a damaged file or value set aside, a save that
  // failed. Those raised before a handler is installed reach it when it is.
  static void setNoticeHandler(std::function<void(const QString &)> handler);
  static void tellUser(const QString &message);
  // A problem told before that is over (the changes a failed save kept in memory are on the disk
  // now). Without a handler of its own it goes to the notice handler.
  static void setResolvedHandler(std::function<void(const QString &)> handler);
  static void tellResolved(const QString &message);

  static QString filePath();
  static int fileWritesForTesting();
  // Drops the in-memory copy so the next read loads the file again (a "restart").
  static void resetForTesting();
};
