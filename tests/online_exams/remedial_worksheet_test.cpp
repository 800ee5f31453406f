// Remedial worksheets: which questions a class or a student gets to work on, the advice they
// read, the PDF's sections and its fixed practice order, and the saved file's name.
#include <gtest/gtest.h>

#include "online_exam_screens/online_exam_pdf_exports.h"
#include "online_exams/remedial_worksheet_data.h"
#include "online_exams/remedial_worksheet_pdf_builder.h"
#include "pdf_readback.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

OnlineExamQuestion mcq(int n, int options = 4) {
  OnlineExamQuestion q;
  q.id = QStringLiteral("q%1").arg(n);
  q.prompt = QStringLiteral("Question text %1").arg(n);
  for (int i = 0; i < options; ++i) q.options << QStringLiteral("opt%1_%2").arg(n).arg(i);
  q.correctIndex = 0;
  q.correctAnswer = q.options.value(0);
  return q;
}

OnlineExamData examOf(int questions) {
  OnlineExamData exam;
  exam.title = QStringLiteral("Unit 3 check");
  exam.gradeTitle = QStringLiteral(u"الصف الأول الإعدادي");
  exam.teacherName = QStringLiteral("Mona Adel");
  exam.shareCode = QStringLiteral("VX-1234");
  for (int i = 1; i <= questions; ++i) exam.questions << mcq(i);
  return exam;
}

// A class of `size` attempts in which question i is answered right by rightCounts[i] of them.
QList<OnlineExamSubmission> classWith(const OnlineExamData &exam, const QList<int> &rightCounts, int size) {
  QList<OnlineExamSubmission> subs(size);
  for (int s = 0; s < size; ++s) {
    subs[s].id = QStringLiteral("s%1").arg(s);
    for (qsizetype q = 0; q < exam.questions.size(); ++q)
      subs[s].answers[exam.questions[q].id] =
          s < rightCounts[q] ? exam.questions[q].correctAnswer : QStringLiteral("nope");
  }
  return subs;
}

QList<int> numbers(const RemedialWorksheetData &data) {
  QList<int> n;
  for (const RemedialWeakItem &item : data.weakItems) n << item.questionNumber;
  return n;
}

class RemedialWorksheetTest : public PlatformTest {};

TEST_F(RemedialWorksheetTest, TheClassSheetTakesTheLeastMasteredQuestions) {
  struct Case {
    const char *name;
    int questions;
    QList<int> right;  // of a class of 10
    QList<int> expectedNumbers;
  };
  const QList<Case> cases = {
      // Everything mastered: still the five least mastered, lowest first.
      {"all strong", 7, {10, 9, 8, 7, 10, 9, 7}, {4, 7, 3, 2, 6}},
      {"all strong, few questions", 3, {10, 8, 9}, {2, 3, 1}},
      // Fourteen weak questions: only the ten lowest.
      {"fourteen weak", 14, {6, 5, 4, 3, 2, 1, 0, 6, 5, 4, 3, 2, 1, 0}, {7, 14, 6, 13, 5, 12, 4, 11, 3, 10}},
      {"weak ones only", 4, {9, 2, 10, 6}, {2, 4}},
  };
  for (const Case &c : cases) {
    const OnlineExamData exam = examOf(c.questions);
    const RemedialWorksheetData data = RemedialWorksheetData::fromClassAnalytics(exam, classWith(exam, c.right, 10));
    EXPECT_EQ(numbers(data), c.expectedNumbers) << c.name;
    EXPECT_TRUE(data.isClassReport);
    EXPECT_EQ(data.analyzedCount, 10);
    for (const RemedialWeakItem &item : data.weakItems) {
      EXPECT_EQ(item.classMasteryPercent, c.right[item.questionNumber - 1] * 10) << c.name;
      EXPECT_TRUE(item.studentAnswer.isEmpty());
    }
  }
  const RemedialWorksheetData none = RemedialWorksheetData::fromClassAnalytics(examOf(3), {});
  EXPECT_TRUE(none.weakItems.isEmpty());
  EXPECT_EQ(none.analyzedCount, 0);
}

TEST_F(RemedialWorksheetTest, ClassMasteryRoundsHalvesUp) {
  // 139 of 200 is 69.5 %, which is 70 and so no longer weak; 111 of 250 is 44.4 %.
  const OnlineExamData exam = examOf(2);
  const RemedialWorksheetData half = RemedialWorksheetData::fromClassAnalytics(exam, classWith(exam, {139, 200}, 200));
  ASSERT_EQ(half.weakItems.size(), 2) << "nothing below 70: the lowest five (here two) are listed";
  EXPECT_EQ(half.weakItems[0].classMasteryPercent, 70);
  const RemedialWorksheetData low = RemedialWorksheetData::fromClassAnalytics(exam, classWith(exam, {111, 250}, 250));
  ASSERT_EQ(numbers(low), QList<int>{1});
  EXPECT_EQ(low.weakItems[0].classMasteryPercent, 44);
}

TEST_F(RemedialWorksheetTest, ThePersonalSheetListsWrongAndUnansweredQuestions) {
  OnlineExamData exam = examOf(4);
  exam.questions[1].correctAnswer.clear();  // stored without a model answer: the marked option stands in
  exam.questions[1].correctIndex = 2;
  exam.questions[2].explanationAr = QStringLiteral(u"  الفعل في الماضي  ");
  exam.questions[3].type = OnlineExamQuestionType::shortAnswer;
  exam.questions[3].options.clear();
  exam.questions[3].correctAnswer = QStringLiteral("went");
  OnlineExamSubmission s;
  s.studentName = QStringLiteral("Omar");
  s.percent = 25;
  s.answers = {{"q1", "opt1_0"}, {"q2", "opt2_0"}, {"q3", "   "}, {"q4", " Went "}};
  const RemedialWorksheetData data = RemedialWorksheetData::fromStudentSubmission(exam, s);
  ASSERT_EQ(numbers(data), (QList<int>{2, 3}));
  EXPECT_EQ(data.weakItems[0].studentAnswer, "opt2_0");
  EXPECT_EQ(data.weakItems[0].correctAnswer, "opt2_2");
  EXPECT_EQ(data.weakItems[1].studentAnswer, QStringLiteral(u"لم يُجب"));
  EXPECT_EQ(data.weakItems[1].explanation, QStringLiteral(u"الفعل في الماضي"));
  EXPECT_FALSE(data.weakItems[0].classMasteryPercent);
  EXPECT_FALSE(data.isClassReport);
}

TEST_F(RemedialWorksheetTest, TheAdviceFollowsTheResult) {
  const OnlineExamData exam = examOf(2);
  struct Case {
    double percent;
    bool allRight;
    const char16_t *startsWith;
  };
  const QList<Case> cases = {{100, true, u"أداء ممتاز"},
                             {80, false, u"مستواك جيد جداً"},
                             {79.9, false, u"أنت على الطريق"},
                             {50, false, u"أنت على الطريق"},
                             {49.9, false, u"خطة تقوية"}};
  for (const Case &c : cases) {
    OnlineExamSubmission s;
    s.percent = c.percent;
    s.answers = {{"q1", "opt1_0"}, {"q2", c.allRight ? "opt2_0" : "x"}};
    EXPECT_TRUE(
        RemedialWorksheetData::fromStudentSubmission(exam, s).coachNote.startsWith(QString::fromUtf16(c.startsWith)))
        << c.percent;
  }
}

TEST_F(RemedialWorksheetTest, ThePdfHoldsTheReviewAndTheUnansweredPractice) {
  OnlineExamData exam = examOf(3);
  exam.questions[0].options = {"a1", "b1", "c1", "d1", "e1", "f1", "g1"};  // only five are printed
  exam.questions[0].correctAnswer = "a1";
  exam.questions[1].type = OnlineExamQuestionType::shortAnswer;
  exam.questions[1].options.clear();
  OnlineExamSubmission s;
  s.studentName = QStringLiteral("Omar");
  s.score = 1;
  s.totalMarks = 3;
  s.percent = 33.3;
  s.answers = {{"q3", "opt3_0"}};
  const auto pdf = readBack(
      runTask(RemedialWorksheetPdfBuilder::buildPdfBytes(RemedialWorksheetData::fromStudentSubmission(exam, s))));
  ASSERT_TRUE(pdf->ok);
  EXPECT_EQ(pdf->doc.pagePointSize(0).toSize(), QSize(595, 842));
  const QString text = pdf->text(0);
  for (const char *expected :
       {"Unit 3 check", "1/3 (33%)", "1. Diagnostic Review & Correction", "2 Items", "Question text 1",
        "Question text 2", "Correct Answer: a1", "2. Remedial Re-Practice Sheet", "e) e1", "Page 1 / 1"})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
  EXPECT_FALSE(text.contains(QLatin1String("f) f1")));
  EXPECT_FALSE(text.contains(QLatin1String("Question text 3")));
  EXPECT_TRUE(text.contains(QStringLiteral("Answer: ") + QString(84, QLatin1Char('.'))));
  EXPECT_EQ(pdf->doc.metaData(QPdfDocument::MetaDataField::Title).toString(), "Unit 3 check - Remedial Worksheet");
}

TEST_F(RemedialWorksheetTest, APerfectAttemptGetsNoPracticeAndALongClassSheetRunsOn) {
  OnlineExamSubmission perfect;
  perfect.percent = 100;
  perfect.answers = {{"q1", "opt1_0"}};
  const auto none = readBack(runTask(
      RemedialWorksheetPdfBuilder::buildPdfBytes(RemedialWorksheetData::fromStudentSubmission(examOf(1), perfect))));
  ASSERT_TRUE(none->ok);
  EXPECT_TRUE(none->text(0).contains(QLatin1String("0 Items")));
  EXPECT_FALSE(none->text(0).contains(QLatin1String("Re-Practice")));

  OnlineExamData exam = examOf(10);
  for (OnlineExamQuestion &q : exam.questions)
    q.explanationAr =
        QStringLiteral(u"شرح طويل للقاعدة يوضح سبب الإجابة الصحيحة ويذكر أمثلة أخرى على الاستخدام الصحيح في الجمل. ")
            .repeated(4);
  const auto many = readBack(runTask(RemedialWorksheetPdfBuilder::buildPdfBytes(
      RemedialWorksheetData::fromClassAnalytics(exam, classWith(exam, QList<int>(10, 1), 4)))));
  ASSERT_TRUE(many->ok);
  ASSERT_GT(many->doc.pageCount(), 1);
  EXPECT_TRUE(many->text(1).contains(QStringLiteral(u"Unit 3 check — Remedial Worksheet")));
  EXPECT_TRUE(many->text(1).contains(QStringLiteral("Page 2 / %1").arg(many->doc.pageCount())));
}

TEST_F(RemedialWorksheetTest, ThePracticeOrderIsAFixedShuffle) {
  QList<RemedialWeakItem> items;
  for (int i = 1; i <= 8; ++i) items << RemedialWeakItem{.questionNumber = i};
  const QList<RemedialWeakItem> first = RemedialWorksheetPdfBuilder::practiceOrder(items);
  EXPECT_EQ(first, RemedialWorksheetPdfBuilder::practiceOrder(items));
  EXPECT_NE(first, items);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), items.begin(), items.end()));
}

TEST_F(RemedialWorksheetTest, SavedNamesCannotLeaveTheFolder) {
  OnlineExamData exam = examOf(1);
  exam.shareCode = QStringLiteral("VX-12/34");
  OnlineExamSubmission s;
  s.studentName = QStringLiteral(u"../../سارة: \"الأولى\"");
  for (const QString &name :
       {online_exam_pdf_exports::studentRemedialFileName(exam, s),
        online_exam_pdf_exports::certificateFileName(exam, s), online_exam_pdf_exports::classRemedialFileName(exam)}) {
    EXPECT_FALSE(name.contains(QLatin1Char('/'))) << name.toStdString();
    EXPECT_FALSE(name.contains(QLatin1Char(':'))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QLatin1String(".pdf")));
  }
  EXPECT_TRUE(online_exam_pdf_exports::studentRemedialFileName(exam, s).contains(QStringLiteral(u"سارة")));
  EXPECT_TRUE(online_exam_pdf_exports::certificateFileName(exam, s).startsWith(QLatin1String("Certificate_VX-12_34_")));
}

}  // namespace
