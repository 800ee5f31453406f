#include "platform/core/preferences.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "platform/core/folders.h"
#include "platform/core/json.h"
#include "platform/core/core_log.h"

namespace {

// The store is a plain (sorted) JSON object: the app-wide ordered JSON keeps insertion order
// with linear look-ups, far too slow for thousands of keys.
using StoreJson = nlohmann::json;

constexpr qsizetype kSideFileThreshold = 64 * 1024;
const char *const kSideMarker = "$sideFile";

struct Store {
  bool loaded = false;
  // The file on disk could not be read or set aside: it is never overwritten this session, so
  // whatever it holds can still be recovered.
  bool keepFileUntouched = false;
  bool toldWriteFailure = false;
  QString folder;
  StoreJson values = StoreJson::object();
  QHash<QString, QByteArray> pendingSideFiles;  // file name -> UTF-8 text not yet written
  // File name -> UTF-8 text as this session last wrote it: a large value read back after its
  // write (a ledger checked before each change) is not read from the disk again.
  QHash<QString, QByteArray> writtenSideFiles;
  QSet<QString> removedSideFiles;
  QSet<QString> reportedKeys;  // keys whose wrong-shaped value was already logged
  bool dirty = false;
  bool flushScheduled = false;
  int fileWrites = 0;
};

Store &store() {
  static Store s;
  return s;
}

struct Notices {
  std::function<void(const QString &)> handler;
  QStringList pending;
};

Notices &notices() {
  static Notices n;
  return n;
}

void logError(const QString &operation, const QString &error) {
  qCWarning(lcPlatformCore).noquote() << QStringLiteral("Preferences.%1 error:").arg(operation) << error;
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

// The damaged file is the user's settings all the same: it is moved aside (or copied, when the
// folder refuses the move) before the store starts empty, and never silently replaced.
void keepCorruptFileAside(Store &s, const QString &path, const QString &reason) {
  const QString aside =
      path + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  if (QFile::rename(path, aside) || QFile::copy(path, aside)) {
    logError(QStringLiteral("load"),
             reason + QStringLiteral("; unreadable file kept as ") + QFileInfo(aside).fileName());
    Preferences::tellUser(
        QStringLiteral(
            u"تعذرت قراءة ملف الإعدادات لأنه تالف، فحُفظت نسخة منه باسم %1 وبدأ التطبيق بالإعدادات الافتراضية.")
            .arg(QFileInfo(aside).fileName()));
    return;
  }
  s.keepFileUntouched = true;
  logError(QStringLiteral("load"), reason + QStringLiteral("; the file could not be set aside and is left as it is"));
  Preferences::tellUser(QStringLiteral(
      u"تعذرت قراءة ملف الإعدادات، وتُرك كما هو دون تعديل. يعمل التطبيق بالإعدادات الافتراضية ولن تُحفظ تغييرات الإعدادات في هذه الجلسة."));
}

Store &loadedStore() {
  Store &s = store();
  if (s.loaded) return s;
  s.loaded = true;
  s.folder = Folders::appData();
  if (QCoreApplication::instance()) {
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                     [] { Preferences::flush(); });
  }
  const QString path = s.folder + QStringLiteral("/preferences.json");
  QFile file(path);
  if (!file.exists()) return s;
  if (!file.open(QIODevice::ReadOnly)) {
    // Unreadable now is not lost: writing a fresh file over it would be.
    s.keepFileUntouched = true;
    logError(QStringLiteral("load"), file.errorString());
    Preferences::tellUser(QStringLiteral(
        u"تعذر فتح ملف الإعدادات، فيعمل التطبيق بالإعدادات الافتراضية ولن تُحفظ تغييرات الإعدادات في هذه الجلسة."));
    return s;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  QString reason;
  std::optional<StoreJson> parsed = json::parseSorted(bytes, &reason);
  if (parsed && !parsed->is_object()) reason = QStringLiteral("the top level is not an object");
  if (!parsed || !parsed->is_object()) {
    keepCorruptFileAside(s, path, reason);
    return s;
  }
  s.values = std::move(*parsed);
  return s;
}

// A value of another kind than the one asked for, or a lost side file, reads as absent; the
// first time per key it is also logged, since it means the file was edited or damaged.
void reportOnce(const QString &key, const QString &problem) {
  Store &s = store();
  if (s.reportedKeys.contains(key)) return;
  s.reportedKeys.insert(key);
  logError(QStringLiteral("read"), QStringLiteral("\"%1\" %2; read as absent").arg(key, problem));
}

void reportWrongShape(const QString &key, const char *wanted) {
  reportOnce(key, QStringLiteral("does not hold ") + QLatin1String(wanted));
}

const StoreJson *find(const QString &key) {
  Store &s = loadedStore();
  auto it = s.values.find(json::toStd(key));
  return it == s.values.end() ? nullptr : &*it;
}

// The store names every side file itself from its key; a marker naming anything else (another
// kind of value, another key's file, a path out of the folder) is not the store's and is not read.
bool isOwnMarker(const QString &key, const StoreJson &value) {
  if (!value.is_object() || value.size() != 1) return false;
  const auto name = value.find(kSideMarker);
  return name != value.end() && name->is_string() && json::toQ(name->get<std::string>()) == sideFileName(key);
}

std::optional<QByteArray> readSideFile(const QString &key) {
  const QString name = sideFileName(key);
  if (auto pending = store().pendingSideFiles.constFind(name); pending != store().pendingSideFiles.constEnd()) {
    return *pending;
  }
  if (auto written = store().writtenSideFiles.constFind(name); written != store().writtenSideFiles.constEnd()) {
    return *written;
  }
  QFile file(sideFolder() + QLatin1Char('/') + name);
  if (!file.open(QIODevice::ReadOnly)) {
    reportOnce(key, QStringLiteral("has lost its side file"));
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  // A damaged sequence reads as the replacement character, as a text decoded from the file does.
  if (!bytes.isValidUtf8()) bytes = QString::fromUtf8(bytes).toUtf8();
  return bytes;
}

// The length in UTF-16 units of valid UTF-8: one per sequence, two for a four-byte one.
qsizetype utf16Length(const QByteArray &utf8) {
  qsizetype units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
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
    s.writtenSideFiles.remove(name);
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
  if (isOwnMarker(key, *v)) {
    const std::optional<QByteArray> text = readSideFile(key);
    if (!text) return std::nullopt;
    return QString::fromUtf8(*text);
  }
  reportWrongShape(key, "a text");
  return std::nullopt;
}

std::optional<QByteArray> Preferences::getUtf8(const QString &key) {
  const StoreJson *v = find(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return QByteArray::fromStdString(v->get_ref<const std::string &>());
  if (isOwnMarker(key, *v)) return readSideFile(key);
  reportWrongShape(key, "a text");
  return std::nullopt;
}

QString Preferences::getString(const QString &key, const QString &fallback) {
  return getString(key).value_or(fallback);
}

std::optional<bool> Preferences::getBool(const QString &key) {
  const StoreJson *v = find(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) {
    reportWrongShape(key, "a truth value");
    return std::nullopt;
  }
  return v->get<bool>();
}

bool Preferences::getBool(const QString &key, bool fallback) { return getBool(key).value_or(fallback); }

std::optional<qint64> Preferences::getInt(const QString &key) {
  const StoreJson *v = find(key);
  if (!v) return std::nullopt;
  const bool fits = v->is_number_integer() &&
                    (!v->is_number_unsigned() || v->get<quint64>() <= quint64(std::numeric_limits<qint64>::max()));
  if (!fits) {
    reportWrongShape(key, "a whole number");
    return std::nullopt;
  }
  return v->get<qint64>();
}

qint64 Preferences::getInt(const QString &key, qint64 fallback) { return getInt(key).value_or(fallback); }

std::optional<double> Preferences::getDouble(const QString &key) {
  const StoreJson *v = find(key);
  if (!v) return std::nullopt;
  if (!v->is_number()) {
    reportWrongShape(key, "a number");
    return std::nullopt;
  }
  return v->get<double>();
}

double Preferences::getDouble(const QString &key, double fallback) { return getDouble(key).value_or(fallback); }

std::optional<QStringList> Preferences::getStringList(const QString &key) {
  const StoreJson *v = find(key);
  if (!v) return std::nullopt;
  const auto allTexts = [](const StoreJson &list) {
    return std::all_of(list.begin(), list.end(), [](const StoreJson &item) { return item.is_string(); });
  };
  if (!v->is_array() || !allTexts(*v)) {
    reportWrongShape(key, "a list of texts");
    return std::nullopt;
  }
  QStringList out;
  for (const StoreJson &item : *v) out << json::toQ(item.get<std::string>());
  return out;
}

namespace {
void putSideFile(const QString &key, const QByteArray &utf8) {
  Store &s = loadedStore();
  const QString name = sideFileName(key);
  s.removedSideFiles.remove(name);
  s.pendingSideFiles.insert(name, utf8);
  s.values[json::toStd(key)] = StoreJson{{kSideMarker, json::toStd(name)}};
  scheduleFlush();
}
}  // namespace

void Preferences::setString(const QString &key, const QString &value) {
  if (value.size() * 2 >= kSideFileThreshold) {
    putSideFile(key, value.toUtf8());
    return;
  }
  put(key, json::toStd(value));
}

void Preferences::setUtf8(const QString &key, const QByteArray &utf8) {
  if (!utf8.isValidUtf8()) {
    setString(key, QString::fromUtf8(utf8));
    return;
  }
  // The same choice of a side file as for the decoded text (its UTF-16 length decides); a text
  // of fewer bytes than half the threshold is shorter still in UTF-16.
  if (utf8.size() * 2 >= kSideFileThreshold && utf16Length(utf8) * 2 >= kSideFileThreshold) {
    putSideFile(key, utf8);
    return;
  }
  put(key, utf8.toStdString());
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
    s.writtenSideFiles.remove(sideFileName(key));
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
  s.writtenSideFiles.clear();
  s.values = StoreJson::object();
  scheduleFlush();
}

std::optional<QByteArray> Preferences::storedJson(const QString &key) {
  const StoreJson *v = find(key);
  if (!v) return std::nullopt;
  if (isOwnMarker(key, *v)) {
    const std::optional<QByteArray> text = readSideFile(key);
    if (!text) return std::nullopt;
    return QByteArray::fromStdString(
        StoreJson(text->toStdString()).dump(-1, ' ', false, StoreJson::error_handler_t::replace));
  }
  return QByteArray::fromStdString(v->dump(-1, ' ', false, StoreJson::error_handler_t::replace));
}

bool Preferences::copyValue(const QString &from, const QString &to) {
  const StoreJson *v = find(from);
  if (!v) return false;
  if (isOwnMarker(from, *v)) {
    const std::optional<QByteArray> text = readSideFile(from);
    if (!text) return false;
    setUtf8(to, *text);
    return true;
  }
  StoreJson copy = *v;
  put(to, std::move(copy));
  return true;
}

bool Preferences::holdsSameValue(const QString &a, const QString &b) {
  const StoreJson *va = find(a);
  const StoreJson *vb = find(b);
  if (!va || !vb) return !va && !vb;
  const bool sideA = isOwnMarker(a, *va), sideB = isOwnMarker(b, *vb);
  if (!sideA && !sideB) return *va == *vb;
  // A text in a side file equals the same text held in the file itself.
  if ((!sideA && !va->is_string()) || (!sideB && !vb->is_string())) return false;
  return getUtf8(a) == getUtf8(b);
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

namespace {

// A failed save keeps every change in memory (the next write or the quit tries again) and is
// told once until a save succeeds.
bool failedToWrite(Store &s, const QString &what) {
  logError(QStringLiteral("flush"), QStringLiteral("could not write ") + what);
  if (!s.toldWriteFailure) {
    s.toldWriteFailure = true;
    Preferences::tellUser(QStringLiteral(
        u"تعذر حفظ الإعدادات على القرص: قد يكون القرص ممتلئًا أو المجلد للقراءة فقط. تبقى تغييراتك في هذه الجلسة وتُعاد محاولة حفظها عند التغيير التالي."));
  }
  return false;
}

}  // namespace

bool Preferences::flush() {
  Store &s = store();
  s.flushScheduled = false;
  if (!s.loaded || !s.dirty) return true;
  if (s.keepFileUntouched) return false;  // the user was told when the file was found unreadable
  Folders::ensure(s.folder);
  // Side files first: the main file must never point at a side file that is not there yet.
  if (!s.pendingSideFiles.isEmpty()) Folders::ensure(sideFolder());
  for (auto it = s.pendingSideFiles.begin(); it != s.pendingSideFiles.end();) {
    if (!writeAtomically(sideFolder() + QLatin1Char('/') + it.key(), it.value()))
      return failedToWrite(s, QStringLiteral("a side file"));
    ++s.fileWrites;
    s.writtenSideFiles.insert(it.key(), it.value());
    it = s.pendingSideFiles.erase(it);
  }
  const std::string text = s.values.dump(-1, ' ', false, StoreJson::error_handler_t::replace);
  const bool ok = writeAtomically(s.folder + QStringLiteral("/preferences.json"),
                                  QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  if (!ok) return failedToWrite(s, QStringLiteral("the file"));
  ++s.fileWrites;
  s.dirty = false;
  s.toldWriteFailure = false;
  for (const QString &name : std::as_const(s.removedSideFiles)) QFile::remove(sideFolder() + QLatin1Char('/') + name);
  s.removedSideFiles.clear();
  return true;
}

QString Preferences::filePath() { return loadedStore().folder + QStringLiteral("/preferences.json"); }

int Preferences::fileWritesForTesting() { return store().fileWrites; }

void Preferences::tellUser(const QString &message) {
  if (notices().handler) {
    notices().handler(message);
    return;
  }
  notices().pending << message;
}

void Preferences::setNoticeHandler(std::function<void(const QString &)> handler) {
  notices().handler = std::move(handler);
  if (!notices().handler) return;
  const QStringList pending = std::exchange(notices().pending, {});
  for (const QString &message : pending) notices().handler(message);
}

void Preferences::resetForTesting() {
  flush();
  store() = Store{};
  notices() = Notices{};
}
