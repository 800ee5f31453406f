#include "platform/preferences.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QHash>
#include <QSet>
#include <QTimer>

#include "platform/folders.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {

// The store is a plain (sorted) JSON object: the app-wide ordered JSON keeps insertion order
// with linear look-ups, far too slow for thousands of keys.
using StoreJson = nlohmann::json;

constexpr qsizetype kSideFileThreshold = 64 * 1024;
const char *const kSideMarker = "$sideFile";

struct Store {
  bool loaded = false;
  QString folder;
  StoreJson values = StoreJson::object();
  QHash<QString, QString> pendingSideFiles;  // file name -> text not yet written
  QSet<QString> removedSideFiles;
  bool dirty = false;
  bool flushScheduled = false;
  int fileWrites = 0;
};

Store &store() {
  static Store s;
  return s;
}

QString sideFolder() { return store().folder + QStringLiteral("/preferences.side"); }

QString sideFileName(const QString &key) {
  return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex()) +
         QStringLiteral(".txt");
}

bool writeAtomically(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void keepCorruptFileAside(const QString &path) {
  const QString aside = path + QStringLiteral(".corrupt-") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QFile::rename(path, aside);
  logging::error(QStringLiteral("Preferences"), QStringLiteral("load"),
                 QStringLiteral("unreadable file kept as ") + QFileInfo(aside).fileName());
}

Store &loadedStore() {
  Store &s = store();
  if (s.loaded) return s;
  s.loaded = true;
  s.folder = Folders::appData();
  if (QCoreApplication::instance()) {
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     QCoreApplication::instance(), [] { Preferences::flush(); });
  }
  const QString path = s.folder + QStringLiteral("/preferences.json");
  QFile file(path);
  if (!file.exists()) return s;
  if (!file.open(QIODevice::ReadOnly)) {
    logging::error(QStringLiteral("Preferences"), QStringLiteral("load"), file.errorString());
    return s;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  StoreJson parsed = StoreJson::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    keepCorruptFileAside(path);
    return s;
  }
  s.values = std::move(parsed);
  return s;
}

const StoreJson *find(const QString &key) {
  Store &s = loadedStore();
  auto it = s.values.find(json::toStd(key));
  return it == s.values.end() ? nullptr : &*it;
}

std::optional<QString> readSideFile(const StoreJson &marker) {
  const QString name = json::toQ(marker[kSideMarker].get<std::string>());
  if (auto pending = store().pendingSideFiles.constFind(name); pending != store().pendingSideFiles.constEnd()) {
    return *pending;
  }
  QFile file(sideFolder() + QLatin1Char('/') + name);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

void scheduleFlush() {
  Store &s = store();
  s.dirty = true;
  if (s.flushScheduled) return;
  if (!QCoreApplication::instance()) {
    Preferences::flush();
    return;
  }
  s.flushScheduled = true;
  QTimer::singleShot(0, QCoreApplication::instance(), [] { Preferences::flush(); });
}

void put(const QString &key, StoreJson value) {
  Store &s = loadedStore();
  const std::string k = json::toStd(key);
  auto old = s.values.find(k);
  if (old != s.values.end() && old->is_object()) {
    const QString name = sideFileName(key);
    s.pendingSideFiles.remove(name);
    s.removedSideFiles.insert(name);
  }
  s.values[k] = std::move(value);
  scheduleFlush();
}

}  // namespace

std::optional<QString> Preferences::getString(const QString &key) {
  const StoreJson *v = find(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return json::toQ(v->get<std::string>());
  if (v->is_object() && v->contains(kSideMarker)) return readSideFile(*v);
  return std::nullopt;
}

QString Preferences::getString(const QString &key, const QString &fallback) {
  return getString(key).value_or(fallback);
}

std::optional<bool> Preferences::getBool(const QString &key) {
  const StoreJson *v = find(key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

bool Preferences::getBool(const QString &key, bool fallback) { return getBool(key).value_or(fallback); }

std::optional<qint64> Preferences::getInt(const QString &key) {
  const StoreJson *v = find(key);
  if (!v || !v->is_number_integer()) return std::nullopt;
  return v->get<qint64>();
}

qint64 Preferences::getInt(const QString &key, qint64 fallback) { return getInt(key).value_or(fallback); }

std::optional<double> Preferences::getDouble(const QString &key) {
  const StoreJson *v = find(key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

double Preferences::getDouble(const QString &key, double fallback) { return getDouble(key).value_or(fallback); }

std::optional<QStringList> Preferences::getStringList(const QString &key) {
  const StoreJson *v = find(key);
  if (!v || !v->is_array()) return std::nullopt;
  QStringList out;
  for (const StoreJson &item : *v) {
    if (!item.is_string()) return std::nullopt;
    out << json::toQ(item.get<std::string>());
  }
  return out;
}

void Preferences::setString(const QString &key, const QString &value) {
  if (value.size() * 2 >= kSideFileThreshold) {
    Store &s = loadedStore();
    const QString name = sideFileName(key);
    s.removedSideFiles.remove(name);
    s.pendingSideFiles.insert(name, value);
    s.values[json::toStd(key)] = StoreJson{{kSideMarker, json::toStd(name)}};
    scheduleFlush();
    return;
  }
  put(key, json::toStd(value));
}

void Preferences::setBool(const QString &key, bool value) { put(key, value); }
void Preferences::setInt(const QString &key, qint64 value) { put(key, value); }
void Preferences::setDouble(const QString &key, double value) { put(key, value); }
void Preferences::setStringList(const QString &key, const QStringList &value) {
  StoreJson list = StoreJson::array();
  for (const QString &item : value) list.push_back(json::toStd(item));
  put(key, std::move(list));
}

void Preferences::remove(const QString &key) {
  Store &s = loadedStore();
  auto it = s.values.find(json::toStd(key));
  if (it == s.values.end()) return;
  if (it->is_object()) {
    s.pendingSideFiles.remove(sideFileName(key));
    s.removedSideFiles.insert(sideFileName(key));
  }
  s.values.erase(it);
  scheduleFlush();
}

void Preferences::clear() {
  Store &s = loadedStore();
  for (auto it = s.values.begin(); it != s.values.end(); ++it) {
    if (it->is_object()) s.removedSideFiles.insert(sideFileName(json::toQ(it.key())));
  }
  s.pendingSideFiles.clear();
  s.values = StoreJson::object();
  scheduleFlush();
}

bool Preferences::containsKey(const QString &key) { return find(key) != nullptr; }

QStringList Preferences::keys(const QString &prefix) {
  QStringList out;
  for (auto it = loadedStore().values.begin(); it != loadedStore().values.end(); ++it) {
    const QString k = json::toQ(it.key());
    if (k.startsWith(prefix)) out << k;
  }
  return out;
}

bool Preferences::flush() {
  Store &s = store();
  s.flushScheduled = false;
  if (!s.loaded || !s.dirty) return true;
  Folders::ensure(s.folder);
  // Side files first: the main file must never point at a side file that is not there yet.
  if (!s.pendingSideFiles.isEmpty()) Folders::ensure(sideFolder());
  for (auto it = s.pendingSideFiles.begin(); it != s.pendingSideFiles.end();) {
    if (!writeAtomically(sideFolder() + QLatin1Char('/') + it.key(), it.value().toUtf8())) {
      logging::error(QStringLiteral("Preferences"), QStringLiteral("flush"), QStringLiteral("could not write a side file"));
      return false;
    }
    ++s.fileWrites;
    it = s.pendingSideFiles.erase(it);
  }
  const std::string text = s.values.dump(-1, ' ', false, StoreJson::error_handler_t::replace);
  const bool ok = writeAtomically(s.folder + QStringLiteral("/preferences.json"), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  if (!ok) {
    logging::error(QStringLiteral("Preferences"), QStringLiteral("flush"), QStringLiteral("could not write the file"));
    return false;
  }
  ++s.fileWrites;
  s.dirty = false;
  for (const QString &name : std::as_const(s.removedSideFiles)) QFile::remove(sideFolder() + QLatin1Char('/') + name);
  s.removedSideFiles.clear();
  return true;
}

QString Preferences::filePath() { return loadedStore().folder + QStringLiteral("/preferences.json"); }

int Preferences::fileWritesForTesting() { return store().fileWrites; }

void Preferences::resetForTesting() {
  flush();
  store() = Store{};
}
