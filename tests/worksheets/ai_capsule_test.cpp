// The AI revision capsule: the request sent, the reply's object found inside prose or fences,
// the capsule stored per grade and unit and merged again on every load, and answers that are
// no capsule at all, which change and store nothing.
#include <gtest/gtest.h>

#include "platform/core/config.h"
#include "platform/core/preferences.h"
#include "worksheet_fixture.h"
#include "services/gemini_proxy_service.h"
#include "support/fake_ai_proxy.h"

namespace {

using namespace worksheet_fixture;

class AiCapsuleTest : public WorksheetTest {
 protected:
  void SetUp() override {
    WorksheetTest::SetUp();
    useBuiltIn(fixtures::units(fixtures::kAllGrades));
    proxy_ = std::make_unique<FakeAiProxy>();
  }
  void TearDown() override {
    proxy_.reset();
    WorksheetTest::TearDown();
  }

  std::optional<UnitRevisionSheetModel> enrich(const UnitRevisionSheetModel &sheet, const QString &answer) {
    proxy_->answerText(answer);
    return runTask(UnitRevisionDataLoader::enrichWithAi(sheet)).value;
  }

  static QString capsule(const char *notes, const char *traps, const char *tips) {
    return QStringLiteral(R"({"confusable_notes": %1, "exam_traps": %2, "writing_tips": %3})")
        .arg(QString::fromUtf8(notes), QString::fromUtf8(traps), QString::fromUtf8(tips));
  }

  std::unique_ptr<FakeAiProxy> proxy_;
};

QStringList titles(const QList<RevisionGrammarPoint> &points) {
  QStringList out;
  for (const RevisionGrammarPoint &p : points) out << p.title;
  return out;
}

TEST_F(AiCapsuleTest, TheRequestCarriesTheUnitsWordsAndGrammar) {
  UnitRevisionSheetModel sheet = load(QStringLiteral("prep2"), 1);
  sheet.vocabRows.clear();
  for (int i = 0; i < 20; ++i)
    sheet.vocabRows << RevisionVocabRow{
        QStringLiteral("w%1").arg(i), {}, QStringLiteral(u"م"), {}, {}, {}, {}, i % 2 == 0};
  sheet.grammarPoints = {{"T1", "E1", {}, false},
                         {"T2", "E2", {}, true},
                         {"T3", "E3", {}, false},
                         {"T4", "E4", {}, false},
                         {"T5", "E5", {}, false}};
  proxy_->answerRaw("refused", 500);
  EXPECT_FALSE(runTask(UnitRevisionDataLoader::enrichWithAi(sheet)).value);
  ASSERT_EQ(proxy_->requestCount(), 1);
  const Json body = *proxy_->lastBody();
  EXPECT_EQ(body["models"], (Json{"gemini-2.5-flash", "gemini-2.0-flash"}));
  EXPECT_EQ(body["generationConfig"], Json({{"temperature", 0.35}, {"responseMimeType", "application/json"}}));
  EXPECT_FALSE(body.contains("system_instruction"));
  ASSERT_EQ(body["contents"].size(), 1u);
  EXPECT_EQ(body["contents"][0]["role"], "user");
  const QString prompt = proxy_->lastPrompt();
  EXPECT_EQ(prompt, UnitRevisionDataLoader::aiPrompt(sheet));
  EXPECT_TRUE(prompt.startsWith(
      QStringLiteral(u"أنت خبير مناهج اللغة الإنجليزية المصرية. أنشئ \"كبسولة مراجعة مركزة\" لهذه الوحدة")));
  EXPECT_TRUE(prompt.contains(QStringLiteral(u"\nالصف: ") + sheet.gradeTitle + QStringLiteral(u"\nالوحدة: ") +
                              sheet.unitTitle));
  // Fifteen words, selected or not, and four grammar explanations, traps included.
  EXPECT_TRUE(prompt.contains(QStringLiteral(u"أهم الكلمات: w0 (م), w1 (م)")));
  EXPECT_TRUE(prompt.contains(QStringLiteral(
      u"w14 (م)\nالقواعد: E1 | E2 | E3 | E4\n\nأعد JSON بهذه المفاتيح بالضبط:\n{\n  \"confusable_notes\": [\n")));
  EXPECT_TRUE(prompt.endsWith(QStringLiteral(u"\n}\nممنوع استخدام الإيموجي تماماً.\n")));
  EXPECT_FALSE(prompt.contains(QStringLiteral("w15")));
}

TEST_F(AiCapsuleTest, AWrappedCapsuleIsMergedStoredAndMergedAgainOnLoad) {
  const UnitRevisionSheetModel sheet = load(QStringLiteral("prep2"), 1);
  const QString reply =
      QStringLiteral("Here you go:\n```json\n") +
      capsule(R"([" make vs do ", "", 7])",
              R"([{"title": "Since / For", "explanation": "شرح", "example": "I have lived here for years."},
                                    {"title": "Since / For", "explanation": "مكرر"}, {"explanation": "بلا عنوان"},
                                    {"title": "No reason", "explanation": " "}, "not an object"])",
              R"([])") +
      QStringLiteral("\n```");
  const auto enriched = enrich(sheet, reply);
  ASSERT_TRUE(enriched);
  EXPECT_EQ(enriched->confusableNotes, (QStringList{"make vs do", "7"}));
  // An empty tips list leaves the loader's two tips.
  EXPECT_EQ(enriched->writingTips, sheet.writingTips);
  const QStringList added = titles(enriched->grammarPoints).mid(sheet.grammarPoints.size());
  EXPECT_EQ(added, (QStringList{"Since / For", QStringLiteral(u"فخ امتحاني")}));
  EXPECT_TRUE(enriched->grammarPoints.last().isTrap);
  EXPECT_EQ(enriched->unitNumber, sheet.unitNumber);

  const QString key = UnitRevisionDataLoader::aiCacheKey(QStringLiteral("prep2"), 1);
  EXPECT_EQ(key, QStringLiteral("unit_rev_ai_capsule_v1_prep2_u1"));
  ASSERT_TRUE(Preferences::getString(key));
  // The next load shows the capsule without asking the AI again.
  const UnitRevisionSheetModel reloaded = load(QStringLiteral("prep2"), 1);
  EXPECT_EQ(reloaded.confusableNotes, enriched->confusableNotes);
  EXPECT_EQ(reloaded.grammarPoints, enriched->grammarPoints);
  EXPECT_EQ(proxy_->requestCount(), 1);
  // Another unit and another grade keep their own entries.
  EXPECT_TRUE(load(QStringLiteral("prep2"), 2).confusableNotes.isEmpty());
  EXPECT_NE(UnitRevisionDataLoader::aiCacheKey(QStringLiteral("sec3"), 12),
            UnitRevisionDataLoader::aiCacheKey(QStringLiteral("sec3"), 1));
}

TEST_F(AiCapsuleTest, TipsReplaceTheLoadersTipsAndKnownTitlesAreNotRepeated) {
  UnitRevisionSheetModel sheet = load(QStringLiteral("prep2"), 1);
  sheet.grammarPoints = {{"Present perfect", "E", {}, false}};
  const auto enriched =
      enrich(sheet, capsule("[]", R"([{"title": "Present perfect", "explanation": "x"}])", R"(["tip one"])"));
  ASSERT_TRUE(enriched);
  EXPECT_EQ(enriched->writingTips, QStringList{"tip one"});
  EXPECT_EQ(enriched->grammarPoints.size(), 1);
}

// A broken or empty answer never replaces a good capsule stored before it.
TEST_F(AiCapsuleTest, AnswersThatAreNoCapsuleChangeAndStoreNothing) {
  const UnitRevisionSheetModel sheet = load(QStringLiteral("prep3"), 2);
  ASSERT_TRUE(enrich(sheet, capsule(R"(["good note"])", "[]", "[]")));
  const QString key = UnitRevisionDataLoader::aiCacheKey(QStringLiteral("prep3"), 2);
  const QString good = Preferences::getString(key, QString());

  const QString bad[] = {QStringLiteral("   "),
                         QStringLiteral("no json here"),
                         QStringLiteral("[1, 2]"),
                         QStringLiteral("{ broken"),
                         capsule(R"("a text")", "[]", "[]"),
                         capsule("[]", "[]", R"({"a": 1})"),
                         capsule("[]", "[]", "[]"),
                         QStringLiteral("{}"),
                         capsule("[]", R"([{"title": "t", "explanation": ""}])", "[]")};
  for (const QString &answer : bad) {
    EXPECT_FALSE(enrich(sheet, answer)) << answer.toStdString();
    EXPECT_EQ(Preferences::getString(key, QString()), good) << answer.toStdString();
  }
  EXPECT_EQ(load(QStringLiteral("prep3"), 2).confusableNotes, QStringList{"good note"});
  // Nor does one past what the sheet holds, which says why; one stored before the bound stays
  // stored, unused.
  proxy_->answerText(capsule(R"(["%1"])", "[]", "[]").arg(QString(801, u'n')));
  const AiReading<UnitRevisionSheetModel> tooLong = runTask(UnitRevisionDataLoader::enrichWithAi(sheet));
  EXPECT_FALSE(tooLong.value);
  EXPECT_TRUE(tooLong.refusal.contains(QStringLiteral(u"نص من 801 حرف"))) << tooLong.refusal.toStdString();
  EXPECT_EQ(Preferences::getString(key, QString()), good);
  const QString outsized = capsule(R"(["%1"])", "[]", "[]").arg(QString(40000, u'n'));
  Preferences::setString(key, outsized);
  EXPECT_TRUE(load(QStringLiteral("prep3"), 2).confusableNotes.isEmpty());
  EXPECT_EQ(Preferences::getString(key, QString()), outsized);
}

TEST_F(AiCapsuleTest, AStoredEntryThatCannotBeMergedIsIgnored) {
  const QString key = UnitRevisionDataLoader::aiCacheKey(QStringLiteral("sec1"), 3);
  for (const QString &stored :
       {QStringLiteral("not json"), QStringLiteral("[1]"), QStringLiteral(R"({"writing_tips": "one text"})")}) {
    Preferences::setString(key, stored);
    const UnitRevisionSheetModel sheet = load(QStringLiteral("sec1"), 3);
    EXPECT_TRUE(sheet.confusableNotes.isEmpty()) << stored.toStdString();
    EXPECT_EQ(sheet.writingTips.size(), 2) << stored.toStdString();
  }
}

TEST_F(AiCapsuleTest, WithoutAProxyInTheSettingsNothingIsAsked) {
  Config::setForTesting(Json::object());
  ASSERT_FALSE(GeminiProxyService::isConfigured());
  proxy_->answerText(capsule(R"(["note"])", "[]", "[]"));
  EXPECT_FALSE(runTask(UnitRevisionDataLoader::enrichWithAi(load(QStringLiteral("p4"), 1))).answered);
  EXPECT_EQ(proxy_->requestCount(), 0);
}

}  // namespace
