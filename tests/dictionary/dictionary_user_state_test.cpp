// Favourites, recent searches, the word of the day, the wordbook and its review statuses, and
// stored lists that cannot be read.
#include "dictionary_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "support/local_time_zone.h"

// A favourite is matched with case and outer spaces ignored, so " School", "SCHOOL" and "school"
// are one entry. The result of toggleFavorite is the new state: true when the word was added,
// false when it was taken out.
TEST_F(DictionaryTest, FavouritesMatchByWordKeyAndHistoryKeepsTheLastFormTyped) {
  EXPECT_TRUE(runTask(DictionaryService::toggleFavorite(QStringLiteral(" School"))));
  EXPECT_TRUE(DictionaryService::isFavorite(QStringLiteral("SCHOOL")));
  EXPECT_FALSE(runTask(DictionaryService::toggleFavorite(QStringLiteral("school"))));
  EXPECT_TRUE(DictionaryService::favoritesNotifier().value().isEmpty());

  // "APPLE" takes the place of "Apple" and moves to the front, giving APPLE, banana, and the blank
  // query is not kept.
  for (const char *q : {"Apple", "banana", "APPLE", "   "})
    runTask(DictionaryService::addToHistory(QString::fromLatin1(q)));
  EXPECT_EQ(DictionaryService::historyNotifier().value(), (QStringList{"APPLE", "banana"}));
  // With the two words already there, 33 have been typed by the end. The cap keeps the 30 newest,
  // word30 down to word1, so word0 drops out along with APPLE and banana.
  for (int i = 0; i < 31; ++i) runTask(DictionaryService::addToHistory(QStringLiteral("word%1").arg(i)));
  EXPECT_EQ(DictionaryService::historyNotifier().value().size(), DictionaryService::maxHistory);
  EXPECT_EQ(DictionaryService::historyNotifier().value().first(), QStringLiteral("word30"));
  // The stored list must be cut as well as the one in memory, or the history would grow in the
  // preferences.
  EXPECT_EQ(Preferences::getStringList(QStringLiteral("vespra_dict_history_v1"))->size(), 30);
  runTask(DictionaryService::clearHistory());
  // Clearing removes the key itself rather than storing an empty list.
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("vespra_dict_history_v1")));
}

TEST_F(DictionaryTest, WordOfTheDayWalksTheDatabaseFromTheFirstOfJanuary) {
  const QList<DictionaryEntry> &db = DictionaryService::allOfflineEntries();
  const qsizetype n = db.size();
  struct Case {
    QDate date;
    QTime time;
    qsizetype index;
  };
  // The index is the days since 1 January modulo the database size n, and it starts again each
  // year: 31 December 2026 is day 365, so 364 % n. The time of day must not matter. The case n
  // days after 1 January expects 0 and relies on n being at most 365, so that the date does not
  // run past the next 1 January.
  const QList<Case> cases = {{QDate(2027, 1, 1), QTime(0, 0), 0},
                             {QDate(2027, 1, 1), QTime(23, 59), 0},
                             {QDate(2027, 1, 2), QTime(0, 0, 1), 1},
                             {QDate(2027, 1, 1).addDays(n), QTime(12, 0), 0},
                             {QDate(2026, 12, 31), QTime(8, 0), 364 % n}};
  for (const Case &c : cases) {
    Clock::setFixedNowForTesting(QDateTime(c.date, c.time));
    EXPECT_EQ(DictionaryService::getWordOfTheDay().word, db[c.index].word) << c.date.toString().toStdString();
  }
  // Cairo's clocks skip the hour after midnight on the last Friday of April: the word still
  // changes at each local midnight all summer.
  const LocalTimeZone cairo("Africa/Cairo");
  // 30 April, 1 May and 15 August are days 120, 121 and 227 of 2027, hence 119, 120 and 226.
  // Counting elapsed time in blocks of 24 hours would fail here: at 00:30 on 1 May only 119 days
  // and 23.5 hours have passed since 1 January, because of the skipped hour.
  for (const Case &c : QList<Case>{{QDate(2027, 4, 30), QTime(1, 0), 119 % n},
                                   {QDate(2027, 5, 1), QTime(0, 30), 120 % n},
                                   {QDate(2027, 8, 15), QTime(0, 20), 226 % n}}) {
    Clock::setFixedNowForTesting(QDateTime(c.date, c.time));
    EXPECT_EQ(DictionaryService::getWordOfTheDay().word, db[c.index].word) << c.date.toString().toStdString();
  }
}

TEST_F(DictionaryTest, WordbookReplacesBySameWordAndTogglesAndRemovesByWordOrId) {
  WordbookItem apple = WordbookItem::create(QStringLiteral("apple"), QStringLiteral(u"تفاحة"));
  apple.isMastered = true;
  runTask(WordbookService::saveWord(apple));
  // The second save happens a minute after the first, so the two items can be matched by their
  // word but not by a shared moment.
  Clock::setFixedNowForTesting(Clock::now().addSecs(60));
  runTask(WordbookService::saveWord(WordbookItem::create(QStringLiteral(" Apple "), QStringLiteral(u"تفاح"))));
  QList<WordbookItem> list = runTask(WordbookService::getWords());
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].translation, QStringLiteral(u"تفاح"));
  // The new item replaces the old one whole, so saving a learnt word again makes it unlearnt.
  EXPECT_FALSE(list[0].isMastered);
  EXPECT_EQ(WordbookService::wordbookCountNotifier().value(), 1);

  runTask(WordbookService::toggleMastered(QStringLiteral("APPLE")));
  EXPECT_TRUE(runTask(WordbookService::getWords())[0].isMastered);
  runTask(WordbookService::toggleMastered(QStringLiteral("apple")));
  EXPECT_FALSE(runTask(WordbookService::getWords())[0].isMastered);

  WordbookItem pear = WordbookItem::create(QStringLiteral("pear"), QStringLiteral(u"كمثرى"));
  // The id differs from the word "pear", so the removal by "Apple-id" below can succeed only
  // through the id.
  pear.id = QStringLiteral("Apple-id");
  runTask(WordbookService::saveWord(pear));
  runTask(WordbookService::saveWord(WordbookItem::create(QStringLiteral("plum"), QStringLiteral(u"برقوق"))));
  runTask(WordbookService::removeWord(QStringLiteral("Apple-id")));  // the id of one, not a word
  // This one matches by word, ignoring case and spaces, against the item saved as " Apple ". Plum
  // matches neither removal and must stay.
  runTask(WordbookService::removeWord(QStringLiteral(" apple")));
  list = runTask(WordbookService::getWords());
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].word, QStringLiteral("plum"));
  EXPECT_EQ(WordbookService::wordbookCountNotifier().value(), 1);
  EXPECT_TRUE(runTask(WordbookService::isSaved(QStringLiteral("PLUM "))));
}

TEST_F(DictionaryTest, StoredWordbookItemsReadWithTheirDefaults) {
  // Writing the JSON straight into the preferences gets round saveWord, so the reader alone has to
  // fill the gaps: the first item lacks an id and a readable date, the second a translation.
  Preferences::setString(
      QStringLiteral("vespra_wordbook_v2"),
      QStringLiteral(R"([{"word":"cat","translation":"قطة","addedAt":"yesterday"},)"
                     R"({"id":"7","word":"dog","addedAt":"2020-01-01T10:00:00.000","isMastered":true}])"));
  const QList<WordbookItem> list = runTask(WordbookService::getWords());
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].id, QStringLiteral("cat"));  // no id: its word; unreadable date: now, so first
  EXPECT_TRUE(list[1].isMastered);
  EXPECT_TRUE(list[1].translation.isEmpty());
  // Writing the item back keeps the date's text to the millisecond, and the phonetic that was
  // never stored comes out as null.
  const Json stored = list[1].toJson();
  EXPECT_EQ(stored["addedAt"], "2020-01-01T10:00:00.000");
  EXPECT_TRUE(stored["phonetic"].is_null());

  // A status that is a number is read as its text, 3 becoming "3", rather than dropped.
  Preferences::setString(QStringLiteral("vespra_srs_status"), QStringLiteral(R"({"cat":"mastered","dog":3})"));
  const QHash<QString, QString> statuses = runTask(SpacedRepetitionService::getStatuses());
  EXPECT_EQ(statuses.value(QStringLiteral("cat")), QStringLiteral("mastered"));
  EXPECT_EQ(statuses.value(QStringLiteral("dog")), QStringLiteral("3"));
  // This is valid JSON but a list, not a map from word to status, so it gives no statuses instead
  // of failing.
  Preferences::setString(QStringLiteral("vespra_srs_status"), QStringLiteral("[1,2]"));
  EXPECT_TRUE(runTask(SpacedRepetitionService::getStatuses()).isEmpty());
}

TEST_F(DictionaryTest, AnUnreadableListIsKeptAsideWithoutWipingTheOthers) {
  const QString cacheKey = QStringLiteral("vespra_dict_online_cache_v1");
  Preferences::setStringList(QStringLiteral("vespra_dict_favorites_v1"), {QStringLiteral("school")});
  // A plain string sits where a string list is expected. Init must leave the history empty, keep
  // this text under the aside key and still load the favourites.
  Preferences::setString(QStringLiteral("vespra_dict_history_v1"), QStringLiteral("not a list"));
  // The cache maps each word to its entry. It parses as a whole, so only "bad", whose word is a
  // number, is lost.
  Preferences::setString(cacheKey, QStringLiteral(R"({"hello":{"word":"hello","ar":"مرحبا"},"bad":{"word":5}})"));
  runTask(DictionaryService::init());
  EXPECT_EQ(DictionaryService::favoritesNotifier().value(), (QStringList{"school"}));
  EXPECT_TRUE(DictionaryService::historyNotifier().value().isEmpty());
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(QStringLiteral("vespra_dict_history_v1"))),
            QStringLiteral("not a list"));
  ASSERT_EQ(DictionaryService::onlineCacheEntries().size(), 1);  // the bad entry is skipped
  EXPECT_EQ(DictionaryService::onlineCacheEntries()[0].word, QStringLiteral("hello"));
  EXPECT_FALSE(DictionaryService::allOfflineEntries().isEmpty());

  // A cache that is no JSON at all goes aside; favourites still load.
  DictionaryService::resetForTesting();
  // The reset does not touch the preferences: the favourites stored above are found again by the
  // second init.
  Preferences::setString(cacheKey, QStringLiteral("{broken"));
  runTask(DictionaryService::init());
  EXPECT_EQ(DictionaryService::favoritesNotifier().value(), (QStringList{"school"}));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(cacheKey)), QStringLiteral("{broken"));
  // The broken text leaves its own key once it is aside, so the next init does not meet it again.
  EXPECT_FALSE(Preferences::containsKey(cacheKey));

  // A wordbook with one bad item shows the others, and its stored text goes aside whole before
  // the next save replaces it.
  const QString wordbookKey = QStringLiteral("vespra_wordbook_v2");
  const QString stored = QStringLiteral(R"([{"word":5},{"word":"cat","translation":"قطة"}])");
  Preferences::setString(wordbookKey, stored);
  EXPECT_EQ(runTask(WordbookService::getWords()).size(), 1);
  // The save writes back only what could be read, cat, plus dog. The item {"word":5} would be gone
  // for good if the text had not been put aside first.
  runTask(WordbookService::saveWord(WordbookItem::create(QStringLiteral("dog"), QStringLiteral(u"كلب"))));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(wordbookKey)), stored);
  EXPECT_EQ(runTask(WordbookService::getWords()).size(), 2);
}
