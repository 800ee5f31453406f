#include "dictionary/wordbook_service.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/core/json.h"
#include "dictionary/dictionary_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "dictionary/dictionary_preference_keys.h"
#include "services/device_state_scope.h"
#include "students/activity_log_service.h"

namespace {

bool &wordbookInitialized() {
  static bool flag = false;
  return flag;
}

struct WordbookReading {
  QList<WordbookItem> items;
  bool damaged = false;  // the stored value, or some of its entries, could not be read
};

// The wordbook is the signed-in account's own (nobody's under the device's keys).
preference_aside::Reader wordbookReader() {
  return {dictionary_preferences::wordbook.storedKey(), QStringLiteral("WordbookService getWords"),
          QStringLiteral(u"تعذرت قراءة جزء من دفتر كلماتك المحفوظ، فحُفظت نسخة منه جانباً كما هي وبقيت الكلمات الأخرى.")};
}

void wordbookStore(const QList<WordbookItem> &items) {
  Json all = Json::array();
  for (const WordbookItem &item : items) all.push_back(item.toJson());
  dictionary_preferences::wordbook.set(json::dumpText(all));
}

// What cannot be read is kept aside whole and told at this first read; the words that can be
// read are written back at once, so the list shows them and no later read finds the damage again.
WordbookReading wordbookRead() {
  WordbookReading r;
  const preference_aside::Reader reader = wordbookReader();
  const preference_aside::JsonText stored = preference_aside::readJsonText(reader);
  r.damaged = stored.keptAside;
  if (stored.value && stored.value->is_array()) {
    for (const Json &element : *stored.value) {
      try {
        r.items << WordbookItem::fromJson(element);
      } catch (const std::exception &error) {
        qCWarning(lcDictionary).noquote()
            << QStringLiteral("WordbookService getWords error: ") + QString::fromUtf8(error.what());
        r.damaged = true;
      }
    }
  } else if (stored.value) {
    r.damaged = true;
  }
  if (r.damaged) {
    if (!stored.keptAside) preference_aside::keepAside(reader, QStringLiteral("unreadable entries"));
    if (!r.items.isEmpty()) wordbookStore(r.items);
  }
  if (!stored.value || !stored.value->is_array()) return r;
  std::stable_sort(r.items.begin(), r.items.end(),
                   [](const WordbookItem &a, const WordbookItem &b) { return a.addedAt > b.addedAt; });
  WordbookService::wordbookCountNotifier().set(int(r.items.size()));
  return r;
}

void wordbookWrite(const QList<WordbookItem> &items) {
  wordbookStore(items);
  if (!Preferences::flush()) throw std::runtime_error("the wordbook could not be saved");
}

bool wordbookMatches(const WordbookItem &item, const QString &wordOrId) {
  return WordbookItem::wordKey(item.word) == WordbookItem::wordKey(wordOrId) || item.id == wordOrId;
}

}  // namespace

static void wordbookSave(const WordbookItem &item);
static void wordbookRemove(const QString &wordOrId);
static void wordbookToggle(const QString &wordOrId);

Observable<int> &WordbookService::wordbookCountNotifier() {
  static Observable<int> *count = new Observable<int>(0);
  return *count;
}

QCoro::Task<QList<WordbookItem>> WordbookService::getWords() { co_return wordbookRead().items; }

QCoro::Task<> WordbookService::saveWord(WordbookItem item) {
  wordbookSave(item);
  co_return;
}

static void wordbookSave(const WordbookItem &item) {
  WordbookReading before = wordbookRead();
  QList<WordbookItem> list = before.items;
  const QString key = WordbookItem::wordKey(item.word);
  list.removeIf([&key](const WordbookItem &old) { return WordbookItem::wordKey(old.word) == key; });
  list.prepend(item);
  wordbookWrite(list);
  WordbookService::wordbookCountNotifier().set(int(list.size()));
  ActivityLogService::log(QStringLiteral(u"حفظ كلمة جديدة: \"") + item.word + QStringLiteral(u"\" في دفتر المفردات"),
                          QStringLiteral("vocab"));
}

QCoro::Task<> WordbookService::removeWord(QString wordOrId) {
  wordbookRemove(wordOrId);
  co_return;
}

static void wordbookRemove(const QString &wordOrId) {
  WordbookReading before = wordbookRead();
  QList<WordbookItem> list = before.items;
  list.removeIf([&wordOrId](const WordbookItem &item) { return wordbookMatches(item, wordOrId); });
  wordbookWrite(list);
  WordbookService::wordbookCountNotifier().set(int(list.size()));
}

QCoro::Task<> WordbookService::toggleMastered(QString wordOrId) {
  wordbookToggle(wordOrId);
  co_return;
}

static void wordbookToggle(const QString &wordOrId) {
  WordbookReading before = wordbookRead();
  QList<WordbookItem> list = before.items;
  for (WordbookItem &item : list)
    if (wordbookMatches(item, wordOrId)) {
      item.isMastered = !item.isMastered;
      break;
    }
  wordbookWrite(list);
}

QCoro::Task<bool> WordbookService::isSaved(QString word) {
  const QString key = WordbookItem::wordKey(word);
  const QList<WordbookItem> list = wordbookRead().items;
  co_return std::any_of(list.begin(), list.end(),
                        [&key](const WordbookItem &item) { return WordbookItem::wordKey(item.word) == key; });
}

QCoro::Task<> WordbookService::ensureInitialized() {
  if (wordbookInitialized()) co_return;
  wordbookInitialized() = true;
  wordbookCountNotifier().set(int(wordbookRead().items.size()));
  // The badges count the words of whoever is signed in.
  static const bool following =
      (DeviceStateScope::followAccount(QCoreApplication::instance(),
                                       [] { wordbookCountNotifier().set(int(wordbookRead().items.size())); }),
       true);
  Q_UNUSED(following);
}

void WordbookService::resetForTesting() {
  wordbookInitialized() = false;
  wordbookCountNotifier().set(0);
}

QCoro::Task<QHash<QString, QString>> SpacedRepetitionService::getStatuses() {
  QHash<QString, QString> out;
  const std::optional<QString> text = dictionary_preferences::reviewStatuses.read();
  if (!text || text->isEmpty()) co_return out;
  const std::optional<Json> parsed = json::parse(*text);
  if (!parsed || !parsed->is_object()) co_return out;
  for (auto it = parsed->begin(); it != parsed->end(); ++it)
    out.insert(json::toQ(it.key()), it->is_string() ? json::toQ(it->get<std::string>()) : json::toQ(it->dump()));
  co_return out;
}
