// Lookups offline (exact, base form, verb form, fuzzy, Arabic) and with the online services of
// a fake endpoint (phrases and sentences), and nothing sent when the deployment names none.
#include "dictionary/online_lookup.h"
#include "dictionary_fixture.h"
#include "platform/core/config.h"
#include "platform/core/http_client.h"
#include "support/fake_http_endpoint.h"

TEST_F(DictionaryTest, OfflineLookupFindsWordsByEveryRule) {
  struct Case {
    const char16_t *query;
    const char *first;
  };
  const QList<Case> cases = {
      {u"school", "school"},                  // exact
      {u"  Quiz ", "quiz"},                   // exact, trimmed and lower-cased
      {u"went", "go"},                        // an irregular verb's form
      {u"studies", "study"},                  // base form
      {u"homewrk", "homework"},               // one letter off
      {u"photosinthesys", "photosynthesis"},  // two letters off in a long word
      {u"المدرسة", "school"},                 // Arabic, "ال" taken off
      {u"مُعَلِّم", "teacher"},                   // Arabic with harakat
  };
  for (const Case &c : cases) {
    const QList<DictionaryEntry> found = DictionaryService::searchOfflineInstant(QString::fromUtf16(c.query));
    ASSERT_FALSE(found.isEmpty()) << QString::fromUtf16(c.query).toStdString();
    EXPECT_EQ(found.first().word, QString::fromLatin1(c.first)) << QString::fromUtf16(c.query).toStdString();
  }
  EXPECT_TRUE(DictionaryService::searchOfflineInstant(QStringLiteral("   ")).isEmpty());
  // A six-letter misspelling allows one edit only; a three-letter one none.
  EXPECT_TRUE(DictionaryService::searchOfflineInstant(QStringLiteral("lxssxn")).isEmpty());
  EXPECT_TRUE(DictionaryService::searchOfflineInstant(QStringLiteral("qzx")).isEmpty());
  // The exact hit comes before the words that only start with the query.
  const QStringList school = words(DictionaryService::searchOfflineInstant(QStringLiteral("school")));
  EXPECT_EQ(school.count(QStringLiteral("school")), 1);
}

// The instant search folds the database's texts once. Merging the banks changes entries of a
// database already searched in place and adds others: the next search finds them as they are.
TEST_F(DictionaryTest, ASearchAfterTheBanksAreMergedFindsTheEntriesAsMerged) {
  if (qEnvironmentVariableIsEmpty("TARNAVELO_ASSETS")) GTEST_SKIP() << "needs the shipped banks";
  AssetBundle::setRootForTesting(qEnvironmentVariable("TARNAVELO_ASSETS"));
  ASSERT_FALSE(DictionaryService::searchOfflineInstant(QStringLiteral("voyage")).isEmpty());
  const QList<DictionaryEntry> before = DictionaryService::allOfflineEntries();
  runTask(DictionaryService::init());
  const QList<DictionaryEntry> &after = DictionaryService::allOfflineEntries();
  ASSERT_GT(after.size(), before.size());
  qsizetype changed = -1;
  for (qsizetype i = 0; i < before.size() && changed < 0; ++i)
    if (!before[i].sameAs(after[i])) changed = i;
  ASSERT_GE(changed, 0);
  for (const DictionaryEntry &merged : {after[changed], after.last()}) {
    const QList<DictionaryEntry> found = DictionaryService::searchOfflineInstant(merged.word);
    ASSERT_FALSE(found.isEmpty()) << merged.word.toStdString();
    EXPECT_TRUE(found.first().sameAs(merged)) << merged.word.toStdString();
  }
}

TEST_F(DictionaryTest, WithoutEndpointsSearchStaysOfflineAndSendsNothing) {
  Config::setForTesting(Json::object());
  EXPECT_FALSE(DictionaryService::onlineAvailable());
  const QList<DictionaryEntry> found = runTask(DictionaryService::search(QStringLiteral("I like reading books")));
  EXPECT_EQ(HttpClient::activeRequests(), 0);
  // Each long word's top offline hit: "like" is one letter from lake, "reading" comes from read.
  EXPECT_EQ(words(found), (QStringList{"lake", "read"}));
}

TEST_F(DictionaryTest, OnlineSearchPutsPhrasesAndSentencesFirstAndCachesThem) {
  FakeHttpEndpoint translation;
  FakeHttpEndpoint dictionaryApi;
  Config::setForTesting(Json{{"endpoints",
                              {{"translation", json::toStd(translation.url().toString())},
                               {"dictionary", json::toStd(dictionaryApi.url().toString())}}}});
  translation.server().route(
      QStringLiteral("/translate_a/single"),
      [](const LoopbackHttpServer::Request &r) -> std::optional<LoopbackHttpServer::Response> {
        const QString q = r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        const QString answer = q == QStringLiteral("good morning") ? QStringLiteral(u"صباح الخير")
                               : q.startsWith(QStringLiteral("I like")) ? QStringLiteral(u"أحب قراءة الكتب")
                                                                        : QString();
        LoopbackHttpServer::Response response;
        response.contentType = "application/json";
        response.body = json::dump(Json::array({Json::array({Json::array({json::toStd(answer), "x"})})}));
        return response;
      });
  const QList<DictionaryEntry> phrase = runTask(DictionaryService::search(QStringLiteral("good morning")));
  ASSERT_FALSE(phrase.isEmpty());
  EXPECT_EQ(phrase.first().word, QStringLiteral("good morning"));
  EXPECT_EQ(phrase.first().type, QStringLiteral(u"تعبير / مصطلح"));
  EXPECT_TRUE(phrase.first().phonetic.isNull());
  EXPECT_TRUE(dictionaryApi.requests().isEmpty());  // a phrase is not asked of the dictionary API

  const QList<DictionaryEntry> sentence = runTask(DictionaryService::search(QStringLiteral("I like reading books")));
  ASSERT_GE(sentence.size(), 2);
  EXPECT_EQ(sentence[0].category, QStringLiteral(u"ترجمة فورية"));
  EXPECT_EQ(sentence[0].ar, QStringLiteral(u"أحب قراءة الكتب"));
  EXPECT_EQ(sentence[1].word, QStringLiteral("read"));

  // Both are cached, stored, and found offline next time.
  EXPECT_EQ(DictionaryService::onlineCacheEntries().size(), 2);
  EXPECT_EQ(DictionaryService::searchOfflineInstant(QStringLiteral("good morning")).first().ar,
            QStringLiteral(u"صباح الخير"));
}

TEST_F(DictionaryTest, DictionaryApiAnswerIsReadAsPlainFieldsAndAnUnknownWordStillGetsItsTranslation) {
  FakeHttpEndpoint service;
  Config::setForTesting(Json{{"endpoints",
                              {{"translation", json::toStd(service.url().toString())},
                               {"dictionary", json::toStd(service.url().toString())}}}});
  service.respondJson(
      QStringLiteral("/api/v2/entries/en/voyage"),
      Json::array(
          {Json{{"phonetic", ""},
                {"phonetics", Json::array({5, Json{{"text", "/ˈvɔɪ.ɪdʒ/"}}})},
                {"meanings",
                 Json::array({Json{{"partOfSpeech", "noun"},
                                   {"synonyms", {"trip", "trip", 3}},
                                   {"definitions", Json::array({Json{{"definition", "<b>a long trip</b>"}}})}}})}}}));
  service.respondJson(QStringLiteral("/translate_a/single"), Json::array({Json::array({Json::array({"رحلة بحرية"})})}));
  const auto voyage = runTask(online_lookup::fetchOnlineLookup(QStringLiteral("Voyage!"), false));
  ASSERT_TRUE(voyage);
  EXPECT_EQ(voyage->word, QStringLiteral("voyage"));
  EXPECT_EQ(voyage->phonetic, QStringLiteral("/ˈvɔɪ.ɪdʒ/"));
  EXPECT_EQ(voyage->type, QStringLiteral(u"اسم (Noun)"));
  EXPECT_EQ(voyage->synonyms, (QStringList{"trip"}));
  EXPECT_EQ(voyage->exampleEn, QStringLiteral("<b>a long trip</b>"));  // kept as text, never markup

  const auto unknown = runTask(online_lookup::fetchOnlineLookup(QStringLiteral("zorbling"), false));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->type, QStringLiteral(u"مفردة"));
  EXPECT_EQ(unknown->phonetic, QStringLiteral("/zorbling/"));
  EXPECT_TRUE(unknown->exampleEn.isNull());
}
