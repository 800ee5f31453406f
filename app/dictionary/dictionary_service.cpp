#include "dictionary/dictionary_service.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "dictionary/dictionary_text.h"
#include "dictionary/offline_search.h"
#include "dictionary/offline_word_database.h"
#include "dictionary/online_lookup.h"
#include "dictionary/word_list_files.h"
#include "platform/core/clock.h"
#include "platform/core/json.h"
#include "dictionary/dictionary_log.h"
#include "platform/core/preference_aside.h"
#include "dictionary/dictionary_preference_keys.h"
#include "services/device_state_scope.h"

namespace {}  // namespace

// Named (not anonymous) because coroutine frames hold references to it.
namespace dictionary_state {
struct DictionaryState {
  QList<DictionaryEntry> database;
  QStringList cacheOrder;
  QHash<QString, DictionaryEntry> cache;
  QList<DictionaryEntry> cacheValues;  // cacheOrder's entries, kept for the searches
  // The two lists in the forms the instant search compares, made again once a list has changed.
  OfflineSearchIndex databaseIndex, cacheIndex;
  Observable<QStringList> favorites;
  Observable<QStringList> history;
  bool stateLoaded = false;
  bool userStateRead = false;  // the favourites and history were read from the store
  QString stateAccount;        // whose favourites and history are loaded (empty: nobody signed in)
  bool databaseBuilt = false;
  bool banksMerged = false;
  bool merging = false;
};

}  // namespace dictionary_state

namespace {

using dictionary_state::DictionaryState;

DictionaryState &dictState() {
  static DictionaryState *state = new DictionaryState;
  return *state;
}

void dictRefreshCacheValues() {
  DictionaryState &s = dictState();
  s.cacheValues.clear();
  for (const QString &k : s.cacheOrder) s.cacheValues << s.cache.value(k);
}

void dictPutCache(const DictionaryEntry &entry) {
  DictionaryState &s = dictState();
  const QString k = entry.word.toLower();
  if (!s.cache.contains(k)) s.cacheOrder << k;
  s.cache.insert(k, entry);
  dictRefreshCacheValues();
}

void dictSaveOnlineCache() {
  const DictionaryState &s = dictState();
  Json all = Json::object();
  for (const QString &k : s.cacheOrder) all[json::toStd(k)] = s.cache.value(k).toJson();
  dictionary_preferences::onlineCache.set(json::dumpText(all));
}

preference_aside::Reader dictReader(const QString &key) {
  return {
      key, QStringLiteral("DictionaryService"),
      QStringLiteral(u"تعذرت قراءة بعض بيانات القاموس المحفوظة، فحُفظت نسخة منها جانباً كما هي وبقي ما أمكن قراءته.")};
}

// The favourites and history are the account's own: read again whenever another account (or
// nobody) is signed in than the one they were read for.
void dictLoadUserState() {
  DictionaryState &s = dictState();
  s.userStateRead = true;
  s.stateAccount = DeviceStateScope::currentAccount();
  s.favorites.set(preference_aside::readTextList(dictReader(dictionary_preferences::favorites.storedKey())));
  s.history.set(preference_aside::readTextList(dictReader(dictionary_preferences::history.storedKey())));
}

// A change made before init (a word sheet opened from another area) starts from the stored lists,
// never from empty ones that would be written over them.
void dictFollowAccount() {
  if (!dictState().userStateRead || dictState().stateAccount != DeviceStateScope::currentAccount()) dictLoadUserState();
}

// A cache of look-ups anybody can repeat: one unreadable entry is skipped (the next look-up
// writes the cache without it); a cache that is not a JSON object at all is kept aside.
void dictReadOnlineCache() {
  const preference_aside::Reader reader = dictReader(dictionary_preferences::onlineCache.storedKey());
  const preference_aside::JsonText stored = preference_aside::readJsonText(reader);
  if (!stored.value) return;
  if (!stored.value->is_object()) {
    if (!stored.keptAside) preference_aside::keepAside(reader, QStringLiteral("the cache is not an object"));
    return;
  }
  DictionaryState &s = dictState();
  for (auto it = stored.value->begin(); it != stored.value->end(); ++it) {
    try {
      const DictionaryEntry e = DictionaryEntry::fromJson(it.value());
      const QString k = json::toQ(it.key());
      if (!s.cache.contains(k)) s.cacheOrder << k;
      s.cache.insert(k, e);
    } catch (const std::exception &error) {
      qCWarning(lcDictionary).noquote() << QStringLiteral("DictionaryService cache entry skipped: ") +
                                               QString::fromUtf8(error.what());
    }
  }
  dictRefreshCacheValues();
  if (stored.keptAside) dictSaveOnlineCache();
}

const OfflineSearchIndex *dictIndexOf(OfflineSearchIndex &index, const QList<DictionaryEntry> &entries) {
  if (!index.isOf(entries)) index = OfflineSearchIndex(entries);
  return &index;
}

QList<const OfflineSearchIndex *> dictSearchLists() {
  DictionaryState &s = dictState();
  DictionaryService::allOfflineEntries();
  return {dictIndexOf(s.databaseIndex, s.database), dictIndexOf(s.cacheIndex, s.cacheValues)};
}

int dictWordCount(const QString &text) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  return int(text.split(space, Qt::SkipEmptyParts).size());
}

void dictAppendNew(QList<DictionaryEntry> &result, const DictionaryEntry &e) {
  const QString k = e.word.toLower();
  for (const DictionaryEntry &r : result)
    if (r.word.toLower() == k) return;
  result << e;
}

}  // namespace

QCoro::Task<> DictionaryService::init() {
  DictionaryState &s = dictState();
  if (s.stateLoaded && s.banksMerged) co_return;
  try {
    if (!s.stateLoaded) {
      s.stateLoaded = true;
      dictLoadUserState();
      dictReadOnlineCache();
      static const bool following =
          (DeviceStateScope::followAccount(QCoreApplication::instance(), [] { dictFollowAccount(); }), true);
      Q_UNUSED(following);
    }
    dictFollowAccount();
    if (!s.databaseBuilt) {
      // The units are read here (they are parsed once, on this thread); the lists and the
      // database are built on a worker, so a screen stays responsive on the first open.
      const UnitList units = ComprehensiveCurriculumBank::baseUnits();
      QList<DictionaryEntry> built = co_await QtConcurrent::run(&offline_word_database::build, units);
      if (!s.databaseBuilt) {
        s.database = std::move(built);
        s.databaseBuilt = true;
      }
    }
    if (!s.banksMerged && !s.merging) {
      s.merging = true;
      for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades()) {
        if (grade.assetPath.isEmpty()) continue;
        const QList<BankUnit> units = co_await QuestionBankHubService::loadUnitsForGrade(grade.hubId);
        offline_word_database::mergeBankVocabulary(dictState().database, grade, units);
      }
      s.merging = false;
      s.banksMerged = true;
      dictSearchLists();  // the search forms are folded now rather than at the first keystroke
    }
  } catch (const std::exception &error) {
    s.merging = false;
    qCWarning(lcDictionary).noquote() << QStringLiteral("DictionaryService init error: ") +
                                             QString::fromUtf8(error.what());
  }
}

const QList<DictionaryEntry> &DictionaryService::allOfflineEntries() {
  if (dictState().database.isEmpty()) buildComprehensiveOfflineDatabase();
  return dictState().database;
}

void DictionaryService::buildComprehensiveOfflineDatabase() {
  DictionaryState &s = dictState();
  s.database = offline_word_database::build(ComprehensiveCurriculumBank::baseUnits());
  s.databaseBuilt = true;
  s.banksMerged = false;
}

bool DictionaryService::isArabicQuery(const QString &text) { return dictionary_text::isArabic(text); }

QString DictionaryService::normalizeArabic(const QString &text) { return dictionary_text::normalizeArabic(text); }

QList<DictionaryEntry> DictionaryService::searchOfflineInstant(const QString &query) {
  if (query.trimmed().isEmpty()) return {};
  return offline_search::search(dictSearchLists(), query);
}

QList<DictionaryEntry> DictionaryService::getEntriesForGrade(const QString &gradeId) {
  const QString g = ComprehensiveCurriculumBank::normalizeGradeId(gradeId.isEmpty() ? QStringLiteral("sec3") : gradeId);
  const QString stage = offline_word_database::stageLabel(g);
  QList<DictionaryEntry> out;
  for (const DictionaryEntry &e : allOfflineEntries())
    if (e.gradeId == g) out << e;
  for (const DictionaryEntry &e : allOfflineEntries())
    if (e.gradeId.isEmpty() && (e.category == stage || e.category == QStringLiteral(u"معجم المنهج"))) out << e;
  return out;
}

QCoro::Task<QList<DictionaryEntry>> DictionaryService::search(QString query) {
  const QString q = query.trimmed();
  if (q.isEmpty()) co_return {};
  const bool arabic = isArabicQuery(q);
  QList<DictionaryEntry> result = searchOfflineInstant(q);
  const int words = dictWordCount(q);
  const bool oneWord = words < 2;
  if (oneWord && !result.isEmpty() && (q.size() <= 2 || result.size() >= 2)) co_return result;
  const std::optional<DictionaryEntry> online = co_await online_lookup::fetchOnlineLookup(q, arabic);
  if (online) {
    if (oneWord && !result.isEmpty())
      dictAppendNew(result, *online);
    else
      result.prepend(*online);
    dictPutCache(*online);
    dictSaveOnlineCache();
  }
  if (arabic || oneWord) co_return result;
  static const QRegularExpression notLetters(QStringLiteral("[^a-z\\s]"));
  static const QRegularExpression space(QStringLiteral("\\s+"));
  for (const QString &word : q.toLower().replace(notLetters, QStringLiteral(" ")).split(space, Qt::SkipEmptyParts)) {
    if (word.size() <= 3) continue;
    const QList<DictionaryEntry> hits = searchOfflineInstant(word);
    if (!hits.isEmpty()) dictAppendNew(result, hits.first());
  }
  co_return result;
}

QCoro::Task<std::optional<QString>> DictionaryService::translateTextPublic(QString text, QString source,
                                                                           QString target) {
  co_return co_await online_lookup::translateTextPublic(std::move(text), std::move(source), std::move(target));
}

bool DictionaryService::onlineAvailable() {
  return online_lookup::dictionaryConfigured() || online_lookup::translationConfigured();
}

// Asked for after a change of account, they hold that account's words at once.
Observable<QStringList> &DictionaryService::favoritesNotifier() {
  dictFollowAccount();
  return dictState().favorites;
}

Observable<QStringList> &DictionaryService::historyNotifier() {
  dictFollowAccount();
  return dictState().history;
}

QCoro::Task<bool> DictionaryService::toggleFavorite(QString word) {
  dictFollowAccount();
  const QString key = DictionaryEntry::keyOf(word);
  QStringList next = dictState().favorites.value();
  const bool added = !next.contains(key);
  if (added)
    next << key;
  else
    next.removeAll(key);
  dictState().favorites.set(next);
  dictionary_preferences::favorites.set(next);
  co_return added;
}

bool DictionaryService::isFavorite(const QString &word) {
  dictFollowAccount();
  return dictState().favorites.value().contains(DictionaryEntry::keyOf(word));
}

QCoro::Task<> DictionaryService::addToHistory(QString query) {
  const QString q = query.trimmed();
  if (q.isEmpty()) co_return;
  dictFollowAccount();
  QStringList next = dictState().history.value();
  next.removeIf([&q](const QString &item) { return item.toLower() == q.toLower(); });
  next.prepend(q);
  while (next.size() > maxHistory) next.removeLast();
  dictState().history.set(next);
  dictionary_preferences::history.set(next);
}

QCoro::Task<> DictionaryService::clearHistory() {
  dictFollowAccount();
  dictState().history.set({});
  dictionary_preferences::history.remove();
  co_return;
}

DictionaryEntry DictionaryService::getWordOfTheDay() {
  const QList<DictionaryEntry> &all = allOfflineEntries();
  if (all.isEmpty()) {
    const QList<DictionaryEntry> &stage = word_list_files::stageVocabulary();
    return stage.isEmpty() ? DictionaryEntry{QStringLiteral("achieve"), QStringLiteral(u"يحقق / ينجز"),
                                             QStringLiteral(u"فعل (Verb)")}
                           : stage.first();
  }
  // Days on the calendar, so that the word changes at local midnight also after the clocks
  // changed (a span of whole 24-hour periods would change it an hour late all summer).
  const QDate today = Clock::now().toLocalTime().date();
  const qint64 days = QDate(today.year(), 1, 1).daysTo(today);
  return all[qsizetype(days % all.size())];
}

QList<DictionaryEntry> DictionaryService::onlineCacheEntries() { return dictState().cacheValues; }

void DictionaryService::resetForTesting() {
  DictionaryState &s = dictState();
  s.database.clear();
  s.cacheOrder.clear();
  s.cache.clear();
  s.cacheValues.clear();
  s.databaseIndex = s.cacheIndex = OfflineSearchIndex();
  s.favorites.set({});
  s.history.set({});
  s.stateLoaded = s.userStateRead = s.databaseBuilt = s.banksMerged = s.merging = false;
  s.stateAccount.clear();
}
