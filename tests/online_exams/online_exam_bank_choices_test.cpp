// The bank questions the builder offers: from a grade's JSON bank (MCQs, concept checks, the mock
// exam, each prompt once per unit), from the curriculum when the bank is missing, and the grade
// titles' bank ids.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "curriculum/question_bank_hub_service.h"
#include "online_exams/online_exam_service.h"
#include "online_exams/online_exam_test.h"
#include "platform/core/asset_bundle.h"

namespace {

class OnlineExamBankChoicesTest : public OnlineExamTest {
 protected:
  void SetUp() override {
    QuestionBankHubService::resetForTesting();
    QDir(assets_.path()).mkpath(QStringLiteral("data"));
    AssetBundle::setRootForTesting(assets_.path());
  }
  void TearDown() override {
    QuestionBankHubService::resetForTesting();
    AssetBundle::resetForTesting();
  }
  void writeBank(const char *file, const char *json) {
    QFile out(assets_.path() + QStringLiteral("/data/") + QString::fromLatin1(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(json);
  }
  QTemporaryDir assets_;
};

TEST_F(OnlineExamBankChoicesTest, EachBankItemBecomesAReadyQuestionOncePerUnit) {
  writeBank("sec3_general_comprehensive_bank.json", R"({"grade": "sec3", "units": [
    {"unit_number": 1, "title": "Crisis", "mcqs": [
        {"question_text": "Pick one", "options": {"A": "x", "B": "y", "E": "z"}, "answer": "E", "marks": 8, "focus": "Grammar"},
        {"question_text": "  PICK ONE ", "options": {"A": "p", "B": "q"}, "answer": "A"}],
     "concept_verification": [{"statement": "pick one", "is_true": true}, {"statement": "The sky is green.", "is_true": false}],
     "mock_exam": {"sections": [{"questions": [
        {"question_text": "Mock q", "options": {"A": "m1", "B": "m2", "E": "m3"}, "answer": "B"},
        {"statement": "No options here", "is_true": true}, "not a map"]}]}},
    {"unit_number": 2, "title": "Unit 2: Trade — review", "mcqs": [
        {"question_text": "Pick one", "options": {"A": "a", "B": "b"}, "answer": "B"}]}]})");
  const QList<BankQuestionUnitGroup> groups =
      runTask(OnlineExamService::loadQuestionBankChoicesForGrade(QStringLiteral("sec3")));
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0].unitTitle, "Unit 1: Crisis");
  EXPECT_EQ(groups[1].unitTitle, "Unit 2: Trade");
  QStringList ids;
  for (const OnlineExamQuestion &q : groups[0].questions) ids << q.id;
  EXPECT_EQ(ids, (QStringList{"qb_sec3_u1_mcq_0", "qb_sec3_u1_tf_1", "qb_sec3_u1_mock_0"}));
  const OnlineExamQuestion &mcq = groups[0].questions[0];
  EXPECT_EQ(mcq.options, (QStringList{"x", "y", "z"}));
  EXPECT_EQ(mcq.correctIndex, 2);
  EXPECT_EQ(mcq.correctAnswer, "z");
  EXPECT_EQ(mcq.marks, 5);
  EXPECT_EQ(mcq.sourceLabel, "Grammar");
  const OnlineExamQuestion &tf = groups[0].questions[1];
  EXPECT_EQ(tf.type, OnlineExamQuestionType::trueFalse);
  EXPECT_EQ(tf.options, (QStringList{"True", "False"}));
  EXPECT_EQ(tf.correctAnswer, "False");
  const OnlineExamQuestion &mock = groups[0].questions[2];
  EXPECT_EQ(mock.options, (QStringList{"m1", "m2"})) << "the mock exam offers A to D only";
  EXPECT_EQ(mock.correctIndex, 1);
  EXPECT_EQ(mock.marks, 1);
  EXPECT_EQ(mock.sourceLabel, QStringLiteral(u"الامتحان التجريبي"));
  EXPECT_EQ(groups[1].questions.size(), 1) << "the same prompt in another unit is offered there too";

  EXPECT_TRUE(runTask(OnlineExamService::loadQuestionBankChoicesForGrade(QStringLiteral("  "))).isEmpty());
}

TEST_F(OnlineExamBankChoicesTest, AMissingBankFallsBackToTheCurriculumQuestions) {
  const QList<BankQuestionUnitGroup> groups =
      runTask(OnlineExamService::loadQuestionBankChoicesForGrade(QStringLiteral("primary6")));
  ASSERT_FALSE(groups.isEmpty());
  for (const BankQuestionUnitGroup &group : groups) {
    for (const OnlineExamQuestion &q : group.questions) {
      EXPECT_TRUE(q.id.startsWith(QStringLiteral("cb_p6_u"))) << q.id.toStdString();
      EXPECT_GE(q.options.size(), 2);
      EXPECT_EQ(q.correctAnswer, q.options[q.correctIndex]);
    }
  }
}

TEST_F(OnlineExamBankChoicesTest, GradeTitlesMapToBankIds) {
  for (const OnlineExamGradeChoice &choice : OnlineExamService::gradeChoices())
    EXPECT_EQ(OnlineExamService::bankGradeIdFromTitle(choice.arabicTitle), choice.bankGradeId);
  const struct {
    const char16_t *title;
    const char *id;
  } cases[] = {{u"الصف الثاني الثانوي (بكالوريا)", "sec2_bac"},
               {u"الصف السابع", "sec3"},
               {u"", "sec3"},
               {u"ابتدائي عام", "primary6"},
               {u"  الصف الأول الإعدادي ", "prep1"},
               {u"خامس", "primary5"}};
  for (const auto &c : cases)
    EXPECT_EQ(OnlineExamService::bankGradeIdFromTitle(QString::fromUtf16(c.title)), c.id)
        << QString::fromUtf16(c.title).toStdString();
}

}  // namespace
