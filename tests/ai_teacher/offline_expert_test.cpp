/*
 * Pins what the offline librarian engine answers when it works from rules, the unit bank and
 * authored texts. The first test drives the whole response generator and tells branches apart by
 * their opening words; the later ones call the bank matcher, token scoring, grammar, unit,
 * paragraph and story builders directly, and the last checks the authored content itself.
 * Expectations are literal fragments of Markdown answers, so rewording a heading breaks them. The
 * unit bank and the quiz question source are reached through static or free functions, and the
 * tests depend on what is installed there when they ask.
 */
#include "ai_teacher/librarian_content.h"
#include "ai_teacher/quiz_question_source.h"
#include "ai_teacher_fixture.h"
#include "study_tools/english_quiz.h"

using ai_fixture::AiTeacherTest;

namespace {
// The default role is the Arabic word for a student, so a call that leaves it out exercises the
// student path; runTask turns the engine's task into a plain string.
QString expert(const QString &question, const QString &role = QStringLiteral(u"طالب")) {
  return runTask(SmartLibrarianEngine::generateExpertCurriculumResponse(question, role));
}
// Returns the whole text when it holds no newline.
QString firstLine(const QString &text) { return text.section(QLatin1Char('\n'), 0, 0); }
}  // namespace

// The branch each question reaches, told by the first line of its answer.
TEST_F(AiTeacherTest, ExpertBranchOrder) {
  // Several expected starts stop at an opening bracket, which leaves the grade label after it
  // unchecked. Treasure Island has no guide of its own here, so its row expects the Monte Cristo
  // guide, the same one the story test expects when neither a known book nor a grade is given. The
  // last row matches no topic and lands in the greeting.
  const QList<QPair<QString, QString>> cases = {
      {QStringLiteral("Ahmed has lived in Cairo since 2010 with his family."),
       QStringLiteral(u"🎯 **حل السؤال من بنك أسئلة المنهج (")},
      {QStringLiteral("They have studied English ___ five years. (since / for)"),
       QStringLiteral(u"🧠 **تحليل وحل السؤال بواسطة محرك القواعد الذكي:**")},
      {QStringLiteral(u"اشرح الوحدة الثانية للصف السادس الابتدائي"),
       QStringLiteral(u"📚 **الدليل الشامل لـ Unit 2: Sports (الوحدة 2)**")},
      {QStringLiteral(u"اكتب برجراف عن الوحدة الأولى"),
       QStringLiteral(u"✍️ **البرجراف / المقال المتكامل (جميع المراحل الدراسية):**")},
      // A writing request is answered with writing, even when its words match a bank sentence.
      {QStringLiteral("write a paragraph about the travellers who waited at the station"),
       QStringLiteral(u"✍️ **البرجراف / المقال المتكامل (")},
      {QStringLiteral(u"ملخص قصة treasure island"),
       QStringLiteral(
           u"📖 **الدليل الشامل لرواية الصف الثالث الثانوي: The Count of Monte Cristo (كونت مونت كريستو)**")},
      {QStringLiteral(u"الفرق بين المضارع التام والماضي البسيط"),
       QStringLiteral(u"📘 **مقارنة وشرح القواعد النحوية المطلوبة (جميع المراحل الدراسية):**")},
      {QStringLiteral(u"نشاط للحصة"), QStringLiteral(u"🤖 **أهلاً بك!")},  // a student gets no lesson plan
      {QStringLiteral(u"معنى كلمة ambitious"), QStringLiteral(u"📖 **القاموس الذكي وأمين المكتبة:**")},
      {QStringLiteral(u"ملخص منهج الصف السادس الابتدائي"),
       QStringLiteral(u"🎓 **خريطة منهج اللغة الإنجليزية الشاملة لـ (الصف السادس الابتدائي):**")},
      {QStringLiteral("tell me something nice about school today please now"),
       QStringLiteral(u"🤖 **أهلاً بك! أنا أمين المكتبة والمعلم الذكي المخصص لـ (الصف الثالث الثانوي):**")},
  };
  for (const auto &[question, start] : cases) {
    const QString answer = expert(question);
    // Answers are long, so a failure prints the question and just the heading that came back,
    // which is enough to see which branch took it.
    EXPECT_TRUE(answer.startsWith(start)) << question.toStdString() << "\n" << firstLine(answer).toStdString();
  }
  // A student's planning words give nothing special; a teacher's give the plan, and so does "lesson plan".
  EXPECT_FALSE(expert(QStringLiteral(u"خطة مذاكرة")).startsWith(QStringLiteral(u"👨🏫")));
  EXPECT_TRUE(expert(QStringLiteral(u"نشاط للحصة"), QStringLiteral(u"معلم")).startsWith(QStringLiteral(u"👨🏫")));
  // Runs under the default student role, so the English phrase alone has to open the plan branch.
  EXPECT_TRUE(expert(QStringLiteral("a lesson plan please")).startsWith(QStringLiteral(u"👨🏫")));
}

// One pasted sentence is looked up under different grades. The bank holds it in more than one unit
// with different answers, so the bold word in the result shows which unit was picked.
TEST_F(AiTeacherTest, BankMatcherPrefersTheOwnGradeAndHoldsItsThreshold) {
  const QString pasted = QStringLiteral("The travellers waited for the delayed train at the station.");
  const QString p6 = *SmartLibrarianEngine::findBestMatchingQuestionInBanks(pasted, QStringLiteral("p6"));
  EXPECT_TRUE(p6.contains(QStringLiteral("**patiently**")));
  // The generated explanation: "for" inside the question reads as a present perfect clue.
  EXPECT_TRUE(p6.contains(QStringLiteral(u"تم اختيار \"patiently\" لأن الجملة في سياق زمن المضارع التام")));
  // The same text under m2 must come back with the other unit's answer, and with that item's own
  // explanation instead of a generated sentence.
  const QString prep = *SmartLibrarianEngine::findBestMatchingQuestionInBanks(pasted, QStringLiteral("m2"));
  EXPECT_TRUE(prep.contains(QStringLiteral("**calmly**")));
  EXPECT_TRUE(prep.contains(QStringLiteral("Adverbs describe verbs.")));
  // Equal scores without a grade: the earlier unit wins.
  EXPECT_TRUE(SmartLibrarianEngine::findBestMatchingQuestionInBanks(pasted, std::nullopt)
                  ->contains(QStringLiteral("patiently")));
  // An out-of-range answer index takes the nearest option.
  EXPECT_TRUE(SmartLibrarianEngine::findBestMatchingQuestionInBanks(
                  QStringLiteral("Ahmed has lived in Cairo since 2010"), std::nullopt)
                  ->contains(QStringLiteral("**yet**")));
  // A lone word finds nothing, although it is part of the sentence that matched above: one shared
  // word is too weak a match to answer from.
  EXPECT_FALSE(SmartLibrarianEngine::findBestMatchingQuestionInBanks(QStringLiteral("station"), std::nullopt));

  const QSet<QString> query = SmartLibrarianEngine::tokensOf(QStringLiteral("travel station platform"));
  // Two of the three query words find a partner: station matches exactly and travel matches inside
  // travelled, while platform has none, which gives 2/3.
  EXPECT_DOUBLE_EQ(SmartLibrarianEngine::tokenOverlapScore(query, QStringLiteral("travelled to the station")),
                   2.0 / 3.0);
  // Here bus and stop, with three and four letters, do not match buses and stopped, whereas the
  // six-letter travel matched its longer form above. Loosening this would let short words hit
  // unrelated sentences.
  EXPECT_DOUBLE_EQ(SmartLibrarianEngine::tokenOverlapScore(SmartLibrarianEngine::tokensOf(QStringLiteral("bus stop")),
                                                           QStringLiteral("buses stopped")),
                   0.0);  // short tokens match whole
}

// After the units, the English quiz's built-in questions are searched, with their own
// explanation; a unit's item is explained by its "explanation", else by the generated sentence.
TEST_F(AiTeacherTest, BankMatcherSearchesTheQuizPoolAndExplainsUnitItemsByTheirExplanation) {
  const QString pasted = QStringLiteral("Yesterday, we ___ a great movie together.");
  // Asked before the quiz pool is installed. The empty result proves that the fixture's units do
  // not hold this sentence, so the match found below can come from nowhere but the pool.
  EXPECT_EQ(SmartLibrarianEngine::findBestMatchingQuestionInBanks(pasted, std::nullopt), std::nullopt);
  quiz_question_source::setQuestions(english_quiz::builtInPool());
  const std::optional<QString> quiz = SmartLibrarianEngine::findBestMatchingQuestionInBanks(pasted, std::nullopt);
  // Emptied before the assertion that follows, because a failing ASSERT leaves the test at once
  // and the pool would stay installed for later tests.
  quiz_question_source::setQuestions({});
  ASSERT_TRUE(quiz);
  // The heading differs from the one for curriculum bank questions in the branch test, so it also
  // tells which source answered.
  EXPECT_TRUE(quiz->startsWith(QStringLiteral(u"🎯 **حل السؤال اللغوي من بنك التدريبات التفاعلي:**\n")))
      << quiz->toStdString();
  EXPECT_TRUE(quiz->contains(QStringLiteral("\n**watched**\n")));
  // This explanation, that Yesterday points to the past simple, belongs to the pool's question and
  // must be passed on as it stands.
  EXPECT_TRUE(quiz->contains(QStringLiteral(u"💡 **الشرح التفصيلي:**\nكلمة Yesterday تدل على الماضي البسيط")));

  // Extends the fixture's curriculum with one more unit whose sentence is new, so the lookup below
  // has a clear target.
  UnitList units = ai_fixture::smallCurriculum();
  Json item = ai_fixture::mcq("The museum guide spoke about ancient kings.", {"slowly", "kings", "old", "now"}, 0);
  // The text is stored under explanation_ar, a different key from the "explanation" that the
  // matcher reads for unit items. The item therefore counts as having none, and the stored text
  // must not show up in the answer.
  item["explanation_ar"] = "شرح محفوظ";
  units << ai_fixture::unit("p6", QStringLiteral(u"الصف السادس الابتدائي"), 3, "History", "Adverbs", {item});
  // The new list is installed after the reset, and both calls must come before the lookup, which
  // reads the bank's current units.
  ComprehensiveCurriculumBank::resetForTesting();
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(units);
  const QString unitItem = *SmartLibrarianEngine::findBestMatchingQuestionInBanks(
      QStringLiteral("The museum guide spoke about ancient kings."), std::nullopt);
  // The generated sentence names the correct option, slowly, which is index 0 of the item built
  // above.
  EXPECT_TRUE(unitItem.contains(QStringLiteral(u"الاختيار \"slowly\" هو الأدق لغوياً"))) << unitItem.toStdString();
  EXPECT_FALSE(unitItem.contains(QStringLiteral(u"شرح محفوظ")));
}

TEST_F(AiTeacherTest, GrammarUnitGuideAndWritingDetails) {
  // The word when is a clue for two topics, the past continuous and relative clauses, and both
  // entries must be returned instead of the first hit alone.
  const QString both = *SmartLibrarianEngine::matchAndExplainGrammarRules(QStringLiteral("when"),
                                                                          QStringLiteral("when"), QStringLiteral("L"));
  EXPECT_TRUE(both.contains(QStringLiteral(u"زمن الماضي المستمر")) &&
              both.contains(QStringLiteral(u"ضمائر وعبارات الوصل")));
  // The first argument is empty, so the match rests on the second. Its words fit more topics than
  // the answer carries: two separators are expected and the passive entry is left out, which pins
  // the limit on how many entries are joined.
  const QString four = *SmartLibrarianEngine::matchAndExplainGrammarRules(
      {}, QStringLiteral("present perfect past simple when passive"), QStringLiteral("L"));
  EXPECT_EQ(four.count(QStringLiteral("\n---\n")), 2);
  EXPECT_FALSE(four.contains(QStringLiteral(u"المبني للمجهول في جميع الأزمنة")));

  // Asking p6 for unit 12 yields the guide headed Unit 2, not the apology expected for sec1 below.
  EXPECT_TRUE(SmartLibrarianEngine::buildUnitExplanationResponse(12, QStringLiteral("p6"))
                  .contains(QStringLiteral("Unit 2: Sports")));
  // When no unit can be found, the answer opens with an apology that repeats the number asked for.
  EXPECT_TRUE(SmartLibrarianEngine::buildUnitExplanationResponse(2, QStringLiteral("sec1"))
                  .startsWith(QStringLiteral(u"عذراً، لم يتم العثور على بيانات الوحدة رقم 2.")));
  const QString guide = SmartLibrarianEngine::buildUnitExplanationResponse(1, QStringLiteral("p6"));
  // A word with a known meaning shows its translation, while ticket, on the next line, gets a
  // general remark that it is core unit vocabulary.
  EXPECT_TRUE(guide.contains(QStringLiteral(u"• **journey** ⬅️ رحلة")));
  EXPECT_TRUE(guide.contains(QStringLiteral(u"• **ticket** ⬅️ من مفردات الوحدة الأساسية")));
  // The answer yet is the last of the four options, the same one the matcher test gets from an
  // answer index that is out of range.
  EXPECT_TRUE(guide.contains(QStringLiteral(u"   الخيارات: `(for / since / ago / yet)`\n   ✅ **الإجابة:** **yet**")));
  EXPECT_TRUE(guide.contains(QStringLiteral(u"  ✅ **الإجابة:** **went**")));

  // The Arabic topic for pollution gets a fixed English title and an opening that calls it a
  // serious challenge; other topics get a different body.
  const QString pollution = runTask(
      SmartLibrarianEngine::buildDynamicParagraphResponse(QStringLiteral(u"اكتب برجراف عن التلوث"), std::nullopt));
  EXPECT_TRUE(pollution.contains(QStringLiteral("**Environmental Pollution**")));
  EXPECT_TRUE(pollution.contains(QStringLiteral("is one of the most serious challenges")));
  // A request without a topic must still give a full paragraph, so a default title about reading
  // and education steps in.
  const QString bare =
      runTask(SmartLibrarianEngine::buildDynamicParagraphResponse(QStringLiteral(u"اكتب برجراف"), std::nullopt));
  EXPECT_TRUE(bare.contains(QStringLiteral("**The Importance Of Reading And Education**")));
  EXPECT_TRUE(bare.contains(QStringLiteral("plays a vital and indispensable role")));
  EXPECT_TRUE(runTask(SmartLibrarianEngine::buildDynamicParagraphResponse(QStringLiteral("paragraph about my school"),
                                                                          std::nullopt))
                  .contains(QStringLiteral("**My School**")));
  // The English request words are taken off like the Arabic ones: the topic is what follows.
  EXPECT_TRUE(runTask(SmartLibrarianEngine::buildDynamicParagraphResponse(
                          QStringLiteral("write a paragraph about my school"), std::nullopt))
                  .contains(QStringLiteral("**My School**")));
  // Courtesy and request words are stripped, leaving the plain title Pollution. The longer title
  // Environmental Pollution is expected for the Arabic word above, not for this English one.
  EXPECT_TRUE(runTask(SmartLibrarianEngine::buildDynamicParagraphResponse(
                          QStringLiteral("please write a short essay on pollution"), std::nullopt))
                  .contains(QStringLiteral("**Pollution**")));
  // The double space shrinks to one, and AI keeps its capitals because the rest of a word is not
  // lowered.
  EXPECT_EQ(SmartLibrarianEngine::capitalizeTitle(QStringLiteral("AI  tools")), QStringLiteral("AI Tools"));
}

TEST_F(AiTeacherTest, StoryGuideFollowsBookNamesThenGrade) {
  // Rows are best read in pairs. For sec3 the name Phileas Fogg does not displace Monte Cristo,
  // but santiago does bring up Old Man. With s3 the name Fogg decides, and s2 gives the same book
  // as no grade at all, so the long and short grade ids are not interchangeable here.
  const QList<std::tuple<QString, std::optional<QString>, QString>> cases = {
      {QStringLiteral("who is Phileas Fogg"), QStringLiteral("sec3"), QStringLiteral("Monte Cristo")},
      {QStringLiteral("who is Phileas Fogg"), QStringLiteral("s3"), QStringLiteral("Eighty Days")},
      {QStringLiteral(u"شخصيات القصة"), QStringLiteral("sec2"), QStringLiteral("Eighty Days")},
      {QStringLiteral(u"شخصيات القصة"), QStringLiteral("s2"), QStringLiteral("Monte Cristo")},
      {QStringLiteral("santiago"), QStringLiteral("sec3"), QStringLiteral("Old Man")},
      {QStringLiteral(u"شخصيات القصة"), QStringLiteral("prep3"), QStringLiteral("Lost World")},
      {QStringLiteral(u"شخصيات القصة"), std::nullopt, QStringLiteral("Monte Cristo")},
  };
  // Looks at the heading alone, since a title mentioned further down would not show which guide
  // was chosen.
  for (const auto &[question, grade, book] : cases)
    EXPECT_TRUE(firstLine(SmartLibrarianEngine::buildStoryExpertResponse(question, grade)).contains(book))
        << question.toStdString() << " " << grade.value_or("-").toStdString();
}

// The authored content: eighteen encyclopedia entries in their heading order and sizes, and
// four story guides in the shape of the guides.
TEST(AiTeacherContent, EncyclopediaAndStoryGuidesHaveTheirShapes) {
  // Compared with the entries by index, so a new or moved encyclopedia entry needs the same change
  // here.
  const QStringList headings = {u"### 🔹 زمن المضارع البسيط (Present Simple Tense)"_qs,
                                u"### 🔹 زمن المضارع المستمر (Present Continuous Tense)"_qs,
                                u"### 🔹 زمن المضارع التام (Present Perfect Tense)"_qs,
                                u"### 🔹 زمن الماضي البسيط (Past Simple) وقاعدة (Used to)"_qs,
                                u"### 🔹 زمن الماضي المستمر (Past Continuous Tense)"_qs,
                                u"### 🔹 زمن الماضي التام (Past Perfect Tense: had + P.P)"_qs,
                                u"### 🔹 أشكال المستقبل الستة في اللغة الإنجليزية (Future Forms)"_qs,
                                u"### 🔹 الجمل الشرطية كاملة (If Conditionals: Zero, 1st, 2nd, 3rd)"_qs,
                                u"### 🔹 المبني للمجهول في جميع الأزمنة (Active & Passive Voice)"_qs,
                                u"### 🔹 الكلام المباشر وغير المباشر (Reported / Indirect Speech)"_qs,
                                u"### 🔹 ضمائر وعبارات الوصل (Relative Clauses)"_qs,
                                u"### 🔹 الصفات ودرجات المقارنة والتفضيل (Adjectives: Comparatives & Superlatives)"_qs,
                                u"### 🔹 أفعال الاستنتاج والاحتمال واللوم (Modals of Deduction & Regret)"_qs,
                                u"### 🔹 صيغة السببية (Causative: Have / Get something done)"_qs,
                                u"### 🔹 السؤال المذيل (Question Tags)"_qs,
                                u"### 🔹 قاعدة التمني والندم (I wish / If only)"_qs,
                                u"### 🔹 الروابط اللغوية (Connectors / Linkers of Contrast, Cause & Result)"_qs,
                                u"### 🔹 الأسماء المعدودة وغير المعدودة وأدوات التعريف (`a / an / the`)"_qs};
  const QList<GrammarEncyclopediaEntry> &entries = librarian_content::grammarEncyclopedia();
  // Has to be an ASSERT: the loop uses the same index for both lists, and a longer encyclopedia
  // would read past the end of the headings.
  ASSERT_EQ(entries.size(), 18);
  for (int i = 0; i < entries.size(); ++i) {
    const QStringList lines = entries.at(i).content.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), headings.at(i));
    EXPECT_TRUE(lines.size() >= 9 && lines.size() <= 22) << i + 1;
    // The size counts UTF-16 units, so an emoji outside the basic plane counts as two.
    EXPECT_TRUE(entries.at(i).content.size() >= 600 && entries.at(i).content.size() <= 1320) << i + 1;
    EXPECT_FALSE(entries.at(i).keywords.isEmpty()) << i + 1;
  }
  // Index 2 is the present perfect entry; its last keyword is a whole phrase, the difference
  // between since and for.
  EXPECT_EQ(entries.at(2).keywords.last(), QStringLiteral(u"الفرق بين since و for"));
  // Index 15 is the wish entry. Checking its very end catches a cut-off text as well as a stray
  // trailing newline.
  EXPECT_TRUE(entries.at(15).content.endsWith(QStringLiteral(u"   • *I **wish** it **would stop** raining.*")));

  for (const QString &name : {QStringLiteral("monteCristo"), QStringLiteral("eightyDays"), QStringLiteral("oldMan"),
                              QStringLiteral("lostWorld")}) {
    const QString guide = librarian_content::storyGuide(name);
    const QStringList lines = guide.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral(u"📖 **الدليل الشامل"))) << name.toStdString();
    EXPECT_TRUE(lines.at(1).isEmpty() && lines.at(2).startsWith(QStringLiteral("### "))) << name.toStdString();
    // Questions and answers are counted separately and must agree, so a question without an answer
    // line fails. Answers count only when the tick starts a line.
    const int questions = static_cast<int>(guide.count(QStringLiteral(u"❓ **")));
    EXPECT_EQ(questions, static_cast<int>(guide.count(QStringLiteral(u"\n✅ "))));
    EXPECT_EQ(questions, name == QLatin1String("oldMan") ? 2 : 3) << name.toStdString();
  }
}
