// The exam skills studio's checks as plain functions: the offline writing evaluation over a
// table of paragraphs, the normalised answers of the drills and the writing stage of a grade;
// then the page, which keeps the draft while the drills follow the grade and unit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "exam_skills/exam_skills_drills.h"
#include "exam_skills/exam_skills_studio_page.h"
#include "exam_skills/writing_offline_evaluation.h"
#include "curriculum_units/modern_unit_data.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/snack_bar.h"
#include "services/gemini_proxy_service.h"
#include "support/coro.h"
#include "support/fake_ai_proxy.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

// Checks the writing and drill functions on plain input first, then the page that uses them. A
// table of paragraphs goes through the offline evaluation, and its counts and exact feedback are
// compared with the messages kept here as templates. The drill tests cover how answers are
// compared and how a unit's own items join the prep3 models. The page tests then follow a draft
// through the offline check and the AI marking, where the offline evaluation stands whatever the
// fake proxy replies, while a change of grade clears the drills but not the draft.
const QString kShort = QStringLiteral(u"عدد الكلمات الحالي (%1) أقل من المطلوب (%2). أضف جمل أمثلة وتفاصيل إضافية.");
// Here %1 takes the counted noun from arabicCount, while in kShort %1 is the bare number and %2
// the counted noun of the target.
const QString kEnough = QStringLiteral(u"عدد الكلمات ممتاز (%1) ومطابق للمطلوب.");
const QString kLinkingGood = QStringLiteral(u"توظيف أدوات الربط جيد (%1).");
const QString kLinkingMore =
    QStringLiteral(u"استخدم أدوات ربط أكثر (مثل: Moreover, However, In conclusion) لرفع درجة الترابط.");
const QString kCapital = QStringLiteral(u"تأكد من بدء أول جملة بحرف كبير (Capital Letter).");
const QString kPunctuation = QStringLiteral(u"لا تنسَ وضع نقطة أو علامة الترقيم في نهاية الفقرة.");

// Builds one sentence of n words that starts with a capital and ends with a full stop, so that
// only the length and linking notes can appear for it.
QString words(int n) {
  QStringList list;
  for (int i = 0; i < n; ++i) list << QStringLiteral("Word");
  return list.join(QLatin1Char(' ')) + QLatin1Char('.');
}

TEST(WritingOfflineEvaluation, ATableOfParagraphs) {
  // Each row gives the text, the target, the expected words, sentences and linking words, and the
  // notes in order. An empty text gets no capital or punctuation note. Reaching the target is
  // enough: 50 of 50 passes and 49 does not. A text that opens with a digit or a quotation mark
  // gets the capital note, and one that ends in a bracket gets the punctuation note; blanks and
  // line breaks around the text do not count.
  const struct {
    QString text;
    int target;
    int words, sentences, linking;
    QStringList feedback;
  } cases[] = {
      {QString(), 110, 0, 0, 0, {kShort.arg(0).arg(arabicCount(110, arabic_nouns::word)), kLinkingMore}},
      {words(50), 50, 50, 1, 0, {kEnough.arg(arabicCount(50, arabic_nouns::word)), kLinkingMore}},
      {words(49), 50, 49, 1, 0, {kShort.arg(49).arg(arabicCount(50, arabic_nouns::word)), kLinkingMore}},
      {QStringLiteral("However it rains. However we go. However we sing."),
       5,
       9,
       3,
       1,
       {kEnough.arg(arabicCount(9, arabic_nouns::word)), kLinkingMore}},
      {QStringLiteral("However it rains.\nIn conclusion we stay home!"),
       5,
       8,
       2,
       2,
       {kEnough.arg(arabicCount(8, arabic_nouns::word)), kLinkingGood.arg(QStringLiteral(u"أداتا ربط مكتشفتان"))}},
      {QStringLiteral("Because I can."),
       50,
       3,
       1,
       1,
       {kShort.arg(3).arg(arabicCount(50, arabic_nouns::word)), kLinkingMore}},
      {QStringLiteral("Becauses I can."),
       50,
       3,
       1,
       0,
       {kShort.arg(3).arg(arabicCount(50, arabic_nouns::word)), kLinkingMore}},
      {QStringLiteral("1 go home"),
       1,
       3,
       1,
       0,
       {kEnough.arg(arabicCount(3, arabic_nouns::word)), kLinkingMore, kCapital, kPunctuation}},
      {QStringLiteral("\"Hi\" she said (loudly)"),
       1,
       4,
       1,
       0,
       {kEnough.arg(arabicCount(4, arabic_nouns::word)), kLinkingMore, kCapital, kPunctuation}},
      {QStringLiteral("  lower case start.  \n\n"),
       1,
       3,
       1,
       0,
       {kEnough.arg(arabicCount(3, arabic_nouns::word)), kLinkingMore, kCapital}},
      {QStringLiteral("One... Two!? Three"),
       1,
       3,
       3,
       0,
       {kEnough.arg(arabicCount(3, arabic_nouns::word)), kLinkingMore, kPunctuation}},
  };
  for (const auto &c : cases) {
    const WritingOfflineEvaluation e = WritingOfflineEvaluation::evaluate(c.text, c.target);
    EXPECT_EQ(e.words, c.words) << c.text.toStdString();
    // The separate word counter must give the same number as the evaluation, or a student would
    // read two counts for one paragraph.
    EXPECT_EQ(e.words, writing_coach::wordCount(c.text)) << "the counter agrees";
    // A run of marks ends one sentence, and a last part without a mark still counts: "One... Two!?
    // Three" makes 3.
    EXPECT_EQ(e.sentences, c.sentences) << c.text.toStdString();
    // Different linking words are counted, not their uses: However three times is 1. They match as
    // whole words, so "Becauses" is 0. One is still too few for the good note; two are enough.
    EXPECT_EQ(e.linkingWords, c.linking) << c.text.toStdString();
    // The lists are compared whole, so a note too many or in another order fails as well: length,
    // linking, capital, then punctuation.
    EXPECT_EQ(e.feedback, c.feedback) << c.text.toStdString();
  }
  // The draft is trimmed before the chip goes on, with one space on each side of it, so the
  // student can type on at once. A blank draft gets no space in front.
  EXPECT_EQ(writing_coach::insertChip(QStringLiteral("  I went.\n"), QStringLiteral("Moreover,")),
            QStringLiteral("I went. Moreover, "));
  EXPECT_EQ(writing_coach::insertChip(QStringLiteral("  "), QStringLiteral("However,")), QStringLiteral("However, "));
}

TEST(ExamSkillsDrills, AnswersAreComparedInTheirNormalForm) {
  const Json item{{"raw", "If he does not train well, he will lose. (Unless)"},
                  {"ans", "Unless he trains well, he will lose."}};
  // Letter case and the run of marks at the end are ignored; the comma inside the sentence is not,
  // as the next check shows.
  EXPECT_TRUE(exam_skills_drills::rewriteIsRight(QStringLiteral("unless he trains well, he will lose!!!"), item));
  EXPECT_FALSE(exam_skills_drills::rewriteIsRight(QStringLiteral("Unless he trains well he will lose."), item));
  EXPECT_FALSE(exam_skills_drills::rewriteIsRight(QStringLiteral("Unless he trains well, he will lose ."), item))
      << "the space before the mark stays";
  EXPECT_FALSE(exam_skills_drills::rewriteIsRight(QString(), item));
  // The closing mark goes after the trimming, so the space that stood before it is left at the
  // end. That is why an answer with a space before its full stop is not equal to the model.
  EXPECT_EQ(exam_skills_drills::normAnswer(QStringLiteral("  He   WAS\tbusy .")), QStringLiteral("he was busy "));

  const QString model = QStringLiteral("I use my laptop / tablet.");
  for (const char *typed : {"I use my laptop", "tablet", "TABLET.", "i use my laptop."})
    EXPECT_TRUE(exam_skills_drills::blankIsRight(QString::fromUtf8(typed), model)) << typed;
  for (const char *typed : {"laptop", "I use my laptop / tablet", "", "my tablet"})
    EXPECT_FALSE(exam_skills_drills::blankIsRight(QString::fromUtf8(typed), model)) << typed;

  const Json five{{"text", "A : (1) B : (2)"}, {"answers", {"a", "b", "c", "d", "e"}}};
  // The text marks two gaps but there are five answers: the blanks follow the answers and stop at
  // 4, while the full list of answers is still returned.
  EXPECT_EQ(exam_skills_drills::shownBlanks(five), 4);
  EXPECT_EQ(exam_skills_drills::dialogueAnswers(five).size(), 5);

  const struct {
    const char *grade, *stage;
  } stages[] = {{"p4", "primary"}, {"p6", "primary"},   {"prep2", "prep"},
                {"prep3", "prep"}, {"sec2_bac", "sec"}, {"sec1", "sec"}};
  // The prep grades begin with a p as the primary ones do, so the first letter cannot decide the
  // stage; an ending such as _bac makes no difference.
  for (const auto &s : stages)
    EXPECT_EQ(exam_skills_drills::stageKeyForGrade(QString::fromLatin1(s.grade)), QString::fromLatin1(s.stage))
        << s.grade;
}

TEST(ExamSkillsDrills, ItemsComeFromTheUnitThenThePrep3Models) {
  auto unit = std::make_shared<ModernUnitData>();
  unit->gradeId = QStringLiteral("prep3");
  unit->unitNumber = 2;
  // With no units given, this is the list of prep3 models alone, the measure for the counts below.
  const QList<Json> models = exam_skills_drills::rewritesFor({}, QStringLiteral("prep3"), 2);
  ASSERT_FALSE(models.isEmpty());
  const QString shared = QString::fromStdString(models.first()["raw"].get<std::string>());
  // One item of the unit's own with blanks around it, one that repeats a model's question with
  // another answer, and one with no answer.
  unit->brackets = {Json{{"raw", " Own item. (so) "}, {"ans", " Own answer. "}},
                    Json{{"raw", json::toStd(shared)}, {"ans", "mine"}}, Json{{"raw", "No answer"}}};
  const QList<Json> items = exam_skills_drills::rewritesFor({unit}, QStringLiteral("prep3"), 2);
  // The own item adds one, the repeated one takes the model's place and the one without an answer
  // is left out: the models plus 1.
  ASSERT_EQ(items.size(), models.size() + 1);
  EXPECT_EQ(items[0]["raw"], "Own item. (so)");
  EXPECT_EQ(items[1]["ans"], "mine") << "an item present in both is listed once, the unit's first";

  unit->gradeId = QStringLiteral("p5");
  // The same unit object is changed and used again. With no brackets left, p5 has no items of its
  // own, so the prep3 models stand in.
  unit->brackets.clear();
  EXPECT_EQ(exam_skills_drills::rewritesFor({unit}, QStringLiteral("p5"), 2), models)
      << "an empty pool falls back to prep3";
  unit->gradeId = QStringLiteral("sec1");
  unit->boxFill = {Json{{"text", "Complete the following dialogue: A : (1)"}, {"answers", {"yes"}}},
                   Json{{"text", "No answers"}, {"answers", Json::array()}}};
  const QList<Json> dialogues = exam_skills_drills::dialoguesFor({unit}, QStringLiteral("sec1"), 2);
  // The dialogue with an empty list of answers is left out, as there would be nothing to check it
  // against.
  ASSERT_EQ(dialogues.size(), 1);
  EXPECT_EQ(dialogues[0]["answers"][0], "yes");
}

class ExamSkillsPageTest : public PlatformTest {};

TEST_F(ExamSkillsPageTest, TheDraftOutlivesGradeChangesWhileTheDrillsReset) {
  ExamSkillsStudioPage page(0, QStringLiteral("primary5"), 9);
  // The longer grade name is turned into the short key, and unit 9 is brought down to 6. With no
  // grade and unit 0, the second page falls back to prep3 and unit 1.
  EXPECT_EQ(page.gradeId(), QStringLiteral("p5"));
  EXPECT_EQ(page.unitNumber(), 6);
  EXPECT_EQ(page.stageKey(), QStringLiteral("primary"));
  ExamSkillsStudioPage fallback(0, std::nullopt, 0);
  EXPECT_EQ(fallback.gradeId(), QStringLiteral("prep3"));
  EXPECT_EQ(fallback.unitNumber(), 1);

  page.draftField()->setPlainText(QStringLiteral("i like football"));
  page.insertChip(QStringLiteral("Moreover,"));
  page.checkOffline();
  ASSERT_TRUE(page.evaluation());
  // The three typed words and the chip make 4, and the chip is the one linking word. The draft
  // opens with a small i, hence the capital note.
  EXPECT_EQ(page.evaluation()->words, 4);
  EXPECT_EQ(page.evaluation()->linkingWords, 1);
  EXPECT_TRUE(page.evaluation()->feedback.contains(kCapital));

  page.rewriteField()->setText(QStringLiteral("typed"));
  // A wrong answer is marked and a blank filled in, so that the change of grade has something to
  // clear.
  page.checkRewrite();
  EXPECT_EQ(page.rewriteResult(), ExamSkillsStudioPage::Mark::wrong);
  page.blankField(0)->setText(QStringLiteral("x"));
  page.selectGrade(QStringLiteral("sec1"));
  EXPECT_EQ(page.stageKey(), QStringLiteral("sec"));
  EXPECT_EQ(page.rewriteResult(), ExamSkillsStudioPage::Mark::none);
  EXPECT_TRUE(page.rewriteField()->text().isEmpty());
  EXPECT_TRUE(page.blankField(0)->text().isEmpty());
  // The draft is kept to the last character, with the space that the chip left at its end.
  EXPECT_EQ(page.draftField()->toPlainText(), QStringLiteral("i like football Moreover, "));
  EXPECT_TRUE(page.evaluation()) << "the evaluation stays until the next check";
}

TEST_F(ExamSkillsPageTest, WithoutAiSetUpTheMarkingSaysSoAndKeepsTheOfflineCard) {
  ExamSkillsStudioPage page(0, QStringLiteral("prep2"), 1);
  page.draftField()->setPlainText(QStringLiteral("My school is big."));
  runTask(page.evaluateDraftWithAi());
  ASSERT_TRUE(page.evaluation());
  // The notice takes the place of the AI's notes on the page, while the offline evaluation is
  // still made.
  EXPECT_EQ(page.aiFeedback(), GeminiProxyService::notConfiguredMessage());
  EXPECT_FALSE(page.isAiBusy());
}

TEST_F(ExamSkillsPageTest, TheAiMarkingShowsTheOfflineCardFirstThenTheReplyOrTheNotice) {
  FakeAiProxy proxy;
  ExamSkillsStudioPage page(0, QStringLiteral("prep2"), 1);
  // The draft is still empty here, so the call ends before the offline evaluation as well as
  // before any request.
  runTask(page.evaluateDraftWithAi());
  EXPECT_EQ(proxy.requestCount(), 0) << "a blank draft asks nothing";
  EXPECT_FALSE(page.evaluation());

  page.draftField()->setPlainText(QStringLiteral("My school is big."));
  proxy.answerText(QStringLiteral("Score 6/10"));
  runTask(page.evaluateDraftWithAi());
  ASSERT_TRUE(page.evaluation());
  EXPECT_EQ(page.aiFeedback(), QStringLiteral("Score 6/10"));
  EXPECT_TRUE(proxy.lastPrompt().contains(QStringLiteral(u"مناسبة للمرحلة (إعدادي).")));
  // The prompt names the stage of the grade in Arabic and puts the student's text last, after the
  // instructions.
  EXPECT_TRUE(proxy.lastPrompt().endsWith(QStringLiteral(u"نص الطالب:\nMy school is big.\n")));
  // A 503 is told as a server error, with a reminder that the offline marking stands above. The
  // closed server further down gives the offline notice instead.
  proxy.answerRaw("", 503);
  runTask(page.evaluateDraftWithAi());
  EXPECT_EQ(page.aiFeedback(), GeminiProxyService::failureReason(GeminiFailure::serverError) +
                                   QStringLiteral(u" تم تقييم الفقرة أوفلاين بنجاح أعلاه."));
  proxy.endpoint().server().close();
  runTask(page.evaluateDraftWithAi());
  EXPECT_EQ(page.aiFeedback(), writing_coach::offlineNotice());
  EXPECT_FALSE(page.isAiBusy());
}

// Notes longer than the card holds are refused with the reason; notes on a paragraph the student
// changed while the AI was marking are not shown over the new one.
TEST_F(ExamSkillsPageTest, TheMarkingIsBoundedAndBelongsToTheTextThatWasSent) {
  FakeAiProxy proxy;
  ExamSkillsStudioPage page(0, QStringLiteral("prep2"), 1);
  page.draftField()->setPlainText(QStringLiteral("My school is big."));
  proxy.answerText(QString(7000, u'n'));
  runTask(page.evaluateDraftWithAi());
  ASSERT_TRUE(page.aiFeedback());
  // The reply of 7000 characters is over the limit of 6000. The reason is shown in place of the
  // notes, which are not cut short.
  EXPECT_TRUE(page.aiFeedback()->contains(QStringLiteral(u"7000 حرف، والحد الأقصى 6000")))
      << page.aiFeedback()->toStdString();

  proxy.answerText(QStringLiteral("Score 9/10"));
  // The marking is started but not waited for, so the draft can change while the page is still
  // busy with the first text.
  auto marking = page.evaluateDraftWithAi();
  EXPECT_TRUE(page.isAiBusy());
  page.draftField()->setPlainText(QStringLiteral("My school is big and old."));
  ASSERT_TRUE(settles(marking));
  // The reply was about the older paragraph, so it is dropped, and the snack bar tells the student
  // that the text changed during the marking.
  EXPECT_NE(page.aiFeedback(), QStringLiteral("Score 9/10"));
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"تغيّر موضوعك أثناء التصحيح")));
}

}  // namespace
