// The English-Arabic dictionary of the whole app: the offline word database (built once, off
// the UI thread), the cache of words found online, favourites and recent searches as
// observable values, the word of the day, and the lookups. Static members only.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "dictionary/dictionary_entry.h"
#include "platform/core/observable.h"

class DictionaryService {
 public:
  static constexpr int maxHistory = 30;

  // Loads favourites, history and the online cache, builds the database, then merges the nine
  // banks' words. Safe to call many times and from overlapping callers.
  static QCoro::Task<> init();
  // Built first (on this thread) when still empty. Callers must not keep it across an init.
  static const QList<DictionaryEntry> &allOfflineEntries();
  static void buildComprehensiveOfflineDatabase();

  static bool isArabicQuery(const QString &text);
  static QString normalizeArabic(const QString &text);
  static QList<DictionaryEntry> searchOfflineInstant(const QString &query);
  static QList<DictionaryEntry> getEntriesForGrade(const QString &gradeId = {});
  static QCoro::Task<QList<DictionaryEntry>> search(QString query);
  static QCoro::Task<std::optional<QString>> translateTextPublic(QString text, QString source, QString target);
  // Whether the deployment names the online dictionary or translation service.
  static bool onlineAvailable();

  static Observable<QStringList> &favoritesNotifier();  // word keys, in the order they were added
  static Observable<QStringList> &historyNotifier();    // newest first
  static QCoro::Task<bool> toggleFavorite(QString word);
  static bool isFavorite(const QString &word);
  static QCoro::Task<> addToHistory(QString query);
  static QCoro::Task<> clearHistory();
  static DictionaryEntry getWordOfTheDay();

  // For tests: the online cache in its order.
  static QList<DictionaryEntry> onlineCacheEntries();
  static void resetForTesting();
};
