#include "platform/core/preferences.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/clock.h"
#include "platform/core/folders.h"
#include "platform/core/json.h"
#include "platform/core/core_log.h"
#include "platform/core/preference_file_salvage.h"

namespace {

// The store is a plain (sorted) JSON object: the app-wide ordered JSON keeps insertion order
// with linear look-ups, far too slow for thousands of keys.
using StoreJson = nlohmann::json;

constexpr qsizetype kSideFileThreshold = 64 * 1024;
const char *const kSideMarker = "$sideFile";

constexpr int kFirstRetryMs = 1000;
constexpr int kLongestRetryMs = 60000;

struct Store {
  bool loaded = false;
  // The file on disk could not be read or set aside: it is never overwritten this session, so
  // whatever it holds can still be recovered.
  bool keepFileUntouched = false;
  // A save failed and its changes wait in memory: the user was told once, and the save is tried
  // again after a pause that doubles up to kLongestRetryMs, at the next write and at the quit.
  bool saveFailing = false;
  int retryDelayMs = 0;
  QDateTime unsavedSince;  // when the first change not yet on disk was made
  QString folder;
  StoreJson values = StoreJson::object();
  QHash<QString, QByteArray> pendingSideFiles;  // file name -> UTF-8 text not yet written
  // File name -> UTF-8 text as this session last wrote it: a large value read back after its
  // write (a ledger checked before each change) is not read from the disk again.
  QHash<QString, QByteArray> writtenSideFiles;
  QSet<QString> removedSideFiles;
  // Side files holding a damaged value exactly as it stood in the file, which may be ill-formed
  // UTF-8: read back as a decoder reads them.
  QSet<QString> rawSideFiles;
  QSet<QString> reportedKeys;  // keys whose wrong-shaped value was already logged
  // Values holding a real number whose text a parse does not keep (99999999999999999999 reads as
  // 1e+20, 1.50 as 1.5), by key: written back as they were read until the app changes them.
  QHash<QString, QByteArray> keptTexts;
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
  std::function<void(const QString &)> resolvedHandler;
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

// A name beside the damaged file that no earlier copy has.
QString freeCopyName(const QString &path) {
  const QString base =
      path + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = base;
  for (int n = 2; QFileInfo::exists(aside); ++n) aside = base + QLatin1Char('-') + QString::number(n);
  return aside;
}

void keepFileAsItIs(Store &s, const QString &reason, const QString &sentence) {
  s.keepFileUntouched = true;
  logError(QStringLiteral("load"), reason + QStringLiteral("; the file could not be set aside and is left as it is"));
  Preferences::tellUser(sentence);
}

// A file of which nothing can be told apart is the user's settings all the same: it is moved
// aside (or copied, when the folder refuses the move) before the store starts empty, and never
// silently replaced.
void keepCorruptFileAside(Store &s, const QString &path, const QByteArray &bytes, const QString &reason) {
  const QString aside = freeCopyName(path);
  FileWriteResult copied;
  if (QFile::rename(path, aside) || (copied = AtomicFileWriter::writeWhole(aside, bytes)).ok()) {
    logError(QStringLiteral("load"),
             reason + QStringLiteral("; unreadable file kept as ") + QFileInfo(aside).fileName());
    Preferences::tellUser(
        QStringLiteral(
            u"تعذرت قراءة ملف الإعدادات لأنه تالف، فحُفظت نسخة منه باسم %1 وبدأ التطبيق بالإعدادات الافتراضية.")
            .arg(QFileInfo(aside).fileName()));
    return;
  }
  keepFileAsItIs(
      s, reason + QStringLiteral("; ") + copied.detail,
      QStringLiteral(
          u"تعذرت قراءة ملف الإعدادات، وتُرك كما هو دون تعديل. يعمل التطبيق بالإعدادات الافتراضية ولن تُحفظ تغييرات الإعدادات في هذه الجلسة."));
}

void scheduleFlush();

// Whether a value holds a real number anywhere in it.
bool holdsRealNumber(const StoreJson &value) {
  if (value.is_number_float()) return true;
  if (!value.is_array() && !value.is_object()) return false;
  return std::any_of(value.begin(), value.end(), [](const StoreJson &item) { return holdsRealNumber(item); });
}

std::string compactText(const StoreJson &value) {
  return value.dump(-1, ' ', false, StoreJson::error_handler_t::replace);
}

// A value the app reads and never changes is written back as it stood in the file, not as the
// parse would write it again: a number past what a double holds exactly stays that number.
void keepNumberTexts(Store &s, const QByteArray &bytes) {
  QStringList keys;
  for (auto it = s.values.begin(); it != s.values.end(); ++it)
    if (holdsRealNumber(*it)) keys << json::toQ(it.key());
  if (keys.isEmpty()) return;
  const QHash<QString, QByteArray> texts = json::memberTexts(bytes, keys);
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    const auto value = s.values.find(json::toStd(it.key()));
    if (value != s.values.end() && compactText(*value) != it.value().toStdString())
      s.keptTexts.insert(it.key(), it.value());
  }
}

// A file that is the store's object but for some bytes: its whole copy goes aside first (the
// file itself stays until a clean one takes its place), then every entry that can be read is
// kept, and each damaged value waits under its aside key, as it stood, to be written out.
void takeUpSalvage(Store &s, const QString &path, const QByteArray &bytes, preference_file_salvage::Salvage salvage,
                   const QString &reason) {
  const QString aside = freeCopyName(path);
  if (const FileWriteResult copied = AtomicFileWriter::writeWhole(aside, bytes); !copied.ok()) {
    keepFileAsItIs(
        s, reason + QStringLiteral("; ") + copied.detail,
        QStringLiteral(
            u"ملف الإعدادات تالف في بعض مواضعه، وتعذر حفظ نسخة منه قبل إصلاحه، فتُرك كما هو دون تعديل. يعمل التطبيق بما سلم منه، ولن تُحفظ تغييرات الإعدادات في هذه الجلسة."));
  }
  s.values = std::move(salvage.values);
  keepNumberTexts(s, bytes);
  for (preference_file_salvage::KeptAside &kept : salvage.keptAside) {
    const QString name = sideFileName(kept.key);
    s.rawSideFiles.insert(name);
    s.pendingSideFiles.insert(name, std::move(kept.text));
    s.values[json::toStd(kept.key)] = StoreJson{{kSideMarker, json::toStd(name)}};
  }
  if (s.keepFileUntouched) return;
  logError(QStringLiteral("load"),
           reason + QStringLiteral("; read entry by entry, %1 damaged values kept aside, whole file kept as %2")
                        .arg(salvage.keptAside.size())
                        .arg(QFileInfo(aside).fileName()));
  Preferences::tellUser(preference_file_salvage::notice(salvage, QFileInfo(aside).fileName()));
  scheduleFlush();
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
  if (parsed && parsed->is_object()) {
    s.values = std::move(*parsed);
    keepNumberTexts(s, bytes);
    return s;
  }
  // The parser's reason quotes the text it read last, which may be a megabyte of a person's data.
  constexpr qsizetype kLongestReason = 200;
  reason = parsed ? QStringLiteral("the top level is not an object") : reason.left(kLongestReason);
  if (std::optional<preference_file_salvage::Salvage> salvage =
          parsed ? std::nullopt : preference_file_salvage::of(bytes)) {
    takeUpSalvage(s, path, bytes, std::move(*salvage), reason);
    return s;
  }
  keepCorruptFileAside(s, path, bytes, reason);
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
  const auto asDecoded = [&](const QByteArray &bytes) {
    return store().rawSideFiles.contains(name) && !bytes.isValidUtf8() ? QString::fromUtf8(bytes).toUtf8() : bytes;
  };
  if (auto pending = store().pendingSideFiles.constFind(name); pending != store().pendingSideFiles.constEnd()) {
    return asDecoded(*pending);
  }
  if (auto written = store().writtenSideFiles.constFind(name); written != store().writtenSideFiles.constEnd()) {
    return asDecoded(*written);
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
  if (!s.dirty) s.unsavedSince = Clock::now();
  s.dirty = true;
  if (s.flushScheduled) return;
  if (!QCoreApplication::instance()) {
    Preferences::flush();
    return;
  }
  s.flushScheduled = true;
  QTimer::singleShot(0, QCoreApplication::instance(), [] { Preferences::flush(); });
}

void forgetSideFile(Store &s, const QString &name) {
  s.pendingSideFiles.remove(name);
  s.writtenSideFiles.remove(name);
  s.rawSideFiles.remove(name);
  s.removedSideFiles.insert(name);
}

void put(const QString &key, StoreJson value) {
  Store &s = loadedStore();
  const std::string k = json::toStd(key);
  auto old = s.values.find(k);
  if (old != s.values.end() && old->is_object()) {
    forgetSideFile(s, sideFileName(key));
  }
  s.values[k] = std::move(value);
  s.keptTexts.remove(key);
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
  s.rawSideFiles.remove(name);
  s.pendingSideFiles.insert(name, utf8);
  s.values[json::toStd(key)] = StoreJson{{kSideMarker, json::toStd(name)}};
  s.keptTexts.remove(key);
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
  if (it->is_object()) forgetSideFile(s, sideFileName(key));
  s.values.erase(it);
  s.keptTexts.remove(key);
  scheduleFlush();
}

void Preferences::clear() {
  Store &s = loadedStore();
  for (auto it = s.values.begin(); it != s.values.end(); ++it) {
    if (it->is_object()) s.removedSideFiles.insert(sideFileName(json::toQ(it.key())));
  }
  s.pendingSideFiles.clear();
  s.writtenSideFiles.clear();
  s.rawSideFiles.clear();
  s.keptTexts.clear();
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
  if (const auto kept = store().keptTexts.constFind(key); kept != store().keptTexts.constEnd()) return *kept;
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
  const std::optional<QByteArray> kept =
      store().keptTexts.contains(from) ? std::optional<QByteArray>(store().keptTexts.value(from)) : std::nullopt;
  put(to, std::move(copy));
  if (kept) store().keptTexts.insert(to, *kept);  // the copy is of the value as it was stored
  return true;
}

bool Preferences::holdsSameValue(const QString &a, const QString &b) {
  const StoreJson *va = find(a);
  const StoreJson *vb = find(b);
  if (!va || !vb) return !va && !vb;
  const bool sideA = isOwnMarker(a, *va), sideB = isOwnMarker(b, *vb);
  // 99999999999999999999 and 1e+20 read as one number but were stored as two.
  if (store().keptTexts.contains(a) || store().keptTexts.contains(b)) return storedJson(a) == storedJson(b);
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

int &retryGeneration() {
  static int generation = 0;  // outlives a store reset, so an old retry never fires for a new store
  return generation;
}

QString saveFailedNotice(const FileWriteResult &result, const QDateTime &unsavedSince) {
  const QString since = unsavedSince.toString(QStringLiteral("HH:mm"));
  switch (result.failure) {
    case FileWriteResult::Failure::diskFull:
      return QStringLiteral(
                 u"القرص ممتلئ، فلم تُحفظ تغييراتك منذ الساعة %1 (الإعدادات وكل ما يحفظه التطبيق على هذا الجهاز). تبقى كلها في التطبيق ما دام مفتوحاً، ويُعاد حفظها تلقائياً حين تتوفر مساحة عليه.")
          .arg(since);
    case FileWriteResult::Failure::notWritable:
      return QStringLiteral(
                 u"لا يُسمح بالكتابة في ملف الإعدادات أو في مجلده، فلم تُحفظ تغييراتك منذ الساعة %1 (الإعدادات وكل ما يحفظه التطبيق على هذا الجهاز). تبقى كلها في التطبيق ما دام مفتوحاً، ويُعاد حفظها تلقائياً حين يصبح الحفظ ممكناً.")
          .arg(since);
    case FileWriteResult::Failure::none:
    case FileWriteResult::Failure::other:
      break;
  }
  return QStringLiteral(
             u"تعذر حفظ الإعدادات على القرص، فلم تُحفظ تغييراتك منذ الساعة %1 (الإعدادات وكل ما يحفظه التطبيق على هذا الجهاز). تبقى كلها في التطبيق ما دام مفتوحاً، ويُعاد حفظها تلقائياً حين يصبح الحفظ ممكناً.")
      .arg(since);
}

// The next try of a failed save, after a pause that doubles each time up to kLongestRetryMs.
void scheduleRetry(Store &s) {
  if (!QCoreApplication::instance()) return;
  s.retryDelayMs = s.retryDelayMs == 0 ? kFirstRetryMs : std::min(2 * s.retryDelayMs, kLongestRetryMs);
  const int generation = ++retryGeneration();
  QTimer::singleShot(Clock::scaled(s.retryDelayMs), QCoreApplication::instance(), [generation] {
    if (generation == retryGeneration()) Preferences::flush();
  });
}

// A failed save keeps every change in memory, is told once until a save succeeds, and is tried
// again (after a pause, at the next write and at the quit).
// The whole file: every value as the store holds it, and those kept as they were read in their text.
std::string fileText(const Store &s) {
  if (s.keptTexts.isEmpty()) return compactText(s.values);
  std::string text = "{";
  for (auto it = s.values.begin(); it != s.values.end(); ++it) {
    if (text.size() > 1) text += ',';
    text += compactText(StoreJson(it.key()));
    text += ':';
    const auto kept = s.keptTexts.constFind(json::toQ(it.key()));
    text += kept != s.keptTexts.constEnd() ? kept->toStdString() : compactText(*it);
  }
  return text + '}';
}

bool failedToWrite(Store &s, const FileWriteResult &result) {
  logError(QStringLiteral("flush"), result.detail);
  if (!s.saveFailing) {
    s.saveFailing = true;
    Preferences::tellUser(saveFailedNotice(result, s.unsavedSince));
  }
  scheduleRetry(s);
  return false;
}

void savedAgain(Store &s) {
  ++retryGeneration();
  s.retryDelayMs = 0;
  if (!s.saveFailing) return;
  s.saveFailing = false;
  qCInfo(lcPlatformCore).noquote() << QStringLiteral("Preferences.flush: the changes that waited are saved");
  Preferences::tellResolved(QStringLiteral(u"حُفظت الآن كل تغييراتك التي لم تكن قد حُفظت على القرص."));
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
    const FileWriteResult written =
        AtomicFileWriter::writeWhole(sideFolder() + QLatin1Char('/') + it.key(), it.value());
    if (!written.ok()) return failedToWrite(s, written);
    ++s.fileWrites;
    s.writtenSideFiles.insert(it.key(), it.value());
    it = s.pendingSideFiles.erase(it);
  }
  const std::string text = fileText(s);
  const FileWriteResult written = AtomicFileWriter::writeWhole(
      s.folder + QStringLiteral("/preferences.json"), QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!written.ok()) return failedToWrite(s, written);
  ++s.fileWrites;
  s.dirty = false;
  for (const QString &name : std::as_const(s.removedSideFiles)) QFile::remove(sideFolder() + QLatin1Char('/') + name);
  s.removedSideFiles.clear();
  savedAgain(s);
  return true;
}

bool Preferences::hasChangesItCannotSave() {
  const Store &s = store();
  return s.loaded && s.dirty && s.saveFailing;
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

void Preferences::tellResolved(const QString &message) {
  if (notices().resolvedHandler) {
    notices().resolvedHandler(message);
    return;
  }
  tellUser(message);
}

void Preferences::setResolvedHandler(std::function<void(const QString &)> handler) {
  notices().resolvedHandler = std::move(handler);
}

void Preferences::resetForTesting() {
  flush();
  ++retryGeneration();
  store() = Store{};
  notices() = Notices{};
}
