#include <gtest/gtest.h>

#include <functional>

#include "clean_exam.h"
#include "exam_pdf/exam_quality_issues.h"

namespace issues = exam_quality_issues;

namespace {

const QStringList kGrades = {"p4", "p5", "p6", "prep1", "prep2", "prep3", "sec1", "sec2_bac", "sec3"};

TEST(ExamQualityValidator, CleanExamsOfEveryGradeAndLevelHaveNoContentFinding) {
  for (bool advanced : {false, true}) {
    for (const QString &grade : kGrades) {
      const ExamQualityReport report = ExamQualityValidator::validate(cleanExam(grade, advanced));
      EXPECT_EQ(contentIssues(report), QList<ExamQualityIssue>()) << grade.toStdString() << " advanced " << advanced;
      EXPECT_EQ(report.currentTotal, report.requiredTotal) << grade.toStdString() << " advanced " << advanced;
    }
  }
}

struct Case {
  const char *name;
  const char *grade;
  bool advanced;
  std::function<void(EditableExamState &)> change;
  QList<ExamQualityIssue> expected;
};

QList<Json> listening(std::initializer_list<std::pair<const char *, const char *>> items) {
  QList<Json> out;
  for (const auto &[q, ans] : items) out << listeningItem(q, ans);
  return out;
}

TEST(ExamQualityValidator, ReportsEachFindingOfTheCatalogue) {
  const QString arabic = QStringLiteral(u"Choose ب");
  const Case cases[] = {
      {"raised marks", "p6", false, [](auto &e) { e.question(2).marks += 1; }, {issues::marksMismatch(31, 30)}},
      {"marks of a question the grade lacks are not summed",
       "sec3",
       false,
       [](auto &e) { e.question(8).marks = 9; },
       {}},
      {"secondary titles may hold Arabic", "sec3", false, [&](auto &e) { e.question(1).title = arabic; }, {}},
      {"Arabic in a title", "p5", false, [&](auto &e) { e.question(6).title = arabic; }, {issues::arabicInTitle(6)}},
      {"Arabic in the reading sub-title",
       "p5",
       false,
       [&](auto &e) { e.q4QuestionsTitle = arabic; },
       {issues::arabicInTitle(4)}},
      {"Arabic in every title, in order",
       "prep1",
       false,
       [&](auto &e) {
         for (QString *t :
              {&e.question(1).title, &e.question(2).title, &e.question(3).title, &e.q4PassageTitle, &e.q4QuestionsTitle,
               &e.question(5).title, &e.question(6).title, &e.question(7).title, &e.question(8).title})
           *t = arabic;
       },
       {issues::arabicInTitle(1), issues::arabicInTitle(2), issues::arabicInTitle(3), issues::arabicInTitle(4),
        issues::arabicInTitle(4), issues::arabicInTitle(5), issues::arabicInTitle(6), issues::arabicInTitle(7),
        issues::arabicInTitle(8)}},
      {"primary listening answers not true or false",
       "p4",
       false,
       [](auto &e) {
         e.listeningQuestions = listening({{"a", "True"}, {"b", " f "}, {"c", "yes"}, {"d", "F"}});
       },
       {issues::listeningNotTrueFalse(3)}},
      {"too few listening items, only those checked",
       "prep1",
       false,
       [](auto &e) {
         e.listeningQuestions = listening({{"a", "word"}, {"b", " "}});
       },
       {issues::listeningTooFew(3, 2), issues::prep1CompletionIncomplete(2)}},
      {"listening items beyond the blueprint count are not checked",
       "prep1",
       false,
       [](auto &e) {
         e.listeningQuestions = listening({{"a", "x"}, {"b", "x"}, {"c", "x"}, {"", ""}});
       },
       {}},
      {"prep2 listening item without a question",
       "prep2",
       false,
       [](auto &e) {
         e.listeningQuestions = {Json{{"ans", "yes"}}, listeningItem("b", "x"), listeningItem("c", "x")};
       },
       {issues::prep2ListeningIncomplete(1)}},
      {"prep3 has no listening question",
       "prep3",
       false,
       [](auto &e) {
         e.listeningQuestions = listening({{"", ""}});
       },
       {}},
      {"sec1 measures against its 12-item question",
       "sec1",
       false,
       [](auto &e) { e.selectedMcqs.resize(11); },
       {issues::mcqTooFew(12, 11)}},
      {"sec3 measures against question 1",
       "sec3",
       false,
       [](auto &e) { e.selectedMcqs.resize(10); },
       {issues::mcqTooFew(11, 10)}},
      {"MCQs with too few or no options",
       "p6",
       false,
       [](auto &e) {
         e.selectedMcqs[1] = mcqWithOptions(3);
         e.selectedMcqs[3] = Json{{"q", "No options"}};
       },
       {issues::mcqFewOptions(2), issues::mcqFewOptions(4)}},
      {"box of four words",
       "p5",
       false,
       [](auto &e) {
         e.selectedBoxFill["box"] = {"a", "b", "c", "d"};
       },
       {issues::wordBoxFewWords()}},
      {"empty box", "p5", false, [](auto &e) { e.selectedBoxFill["box"] = Json::array(); }, {issues::wordBoxEmpty()}},
      {"box without its word list",
       "prep2",
       false,
       [](auto &e) { e.selectedBoxFill = Json::object(); },
       {issues::wordBoxEmpty()}},
      {"advanced passage with three questions",
       "p4",
       true,
       [](auto &e) { e.selectedComprehension = passage("Text.", 2, 1); },
       {issues::advancedPassageQuestionsIncomplete()}},
      {"national primary passage short of open questions",
       "p4",
       false,
       [](auto &e) { e.selectedComprehension = passage("Text.", 2, 1); },
       {issues::passageDistributionIncomplete(2, 3, 2, 1)}},
      {"preparatory passage needs four open questions",
       "prep1",
       false,
       [](auto &e) { e.selectedComprehension = passage("Text.", 2, 3); },
       {issues::passageDistributionIncomplete(2, 4, 2, 3)}},
      {"passage without text, whatever its questions",
       "p6",
       false,
       [](auto &e) { e.selectedComprehension = passage("  ", 0, 0); },
       {issues::passageMissing()}},
      {"passage key missing",
       "sec1",
       false,
       [](auto &e) { e.selectedComprehension = Json::object(); },
       {issues::passageMissing()}},
      {"secondary passage short of MCQs",
       "sec2_bac",
       false,
       [](auto &e) { e.selectedComprehension = passage("Text.", 6, 0); },
       {issues::passageMcqsIncomplete(6)}},
      {"sec3 passage lists are not counted",
       "sec3",
       false,
       [](auto &e) { e.selectedComprehension = passage("Text.", 0, 0); },
       {}},
      {"too few rewrites, one without its word",
       "prep1",
       false,
       [](auto &e) {
         e.selectedRewriteItems() = {Json{{"raw", "a"}, {"ans", "x"}}, Json{{"raw", "b"}, {"ans", " "}},
                                     Json{{"raw", "c"}}};
       },
       {issues::rewriteTooFew(4, 3), issues::rewriteBracketWordMissing(2), issues::rewriteBracketWordMissing(3)}},
      {"empty dialogue",
       "prep1",
       false,
       [](auto &e) {
         e.selectedDialogue = Json{{"text", " "}};
       },
       {issues::dialogueMissing()}},
      {"dialogue held as a script",
       "prep3",
       false,
       [](auto &e) {
         e.selectedDialogue = Json{{"text", nullptr}, {"script", "A: Hi."}};
       },
       {}},
      {"dialogue without text or script",
       "p4",
       true,
       [](auto &e) { e.selectedDialogue = Json::object(); },
       {issues::dialogueMissing()}},
      {"several findings in check order",
       "prep2",
       false,
       [](auto &e) {
         e.selectedDialogue = Json::object();
         e.selectedBoxFill = Json::object();
         e.question(1).marks = 0;
       },
       {issues::marksMismatch(27, 30), issues::wordBoxEmpty(), issues::dialogueMissing()}},
  };
  for (const Case &c : cases) {
    EditableExamState exam = cleanExam(QString::fromUtf8(c.grade), c.advanced);
    c.change(exam);
    EXPECT_EQ(contentIssues(ExamQualityValidator::validate(exam)), c.expected) << c.name;
  }
}

TEST(ExamQualityValidator, TotalsFollowTheBlueprint) {
  EditableExamState exam = cleanExam(QStringLiteral("p6"));
  exam.question(2).marks += 1;
  const ExamQualityReport report = ExamQualityValidator::validate(exam);
  EXPECT_EQ(report.currentTotal, 31);
  EXPECT_EQ(report.requiredTotal, 30);
  EXPECT_EQ(report.issues.first().detail,
            QStringLiteral(u"المجموع الحالي: 31 درجة، بينما المواصفات الرسمية تتطلب: 30 درجة."));
}

TEST(ExamQualityValidator, LeavesTheExamAsItWas) {
  EditableExamState exam = cleanExam(QStringLiteral("prep1"));
  exam.selectedDialogue = Json::object();
  const EditableExamState before = exam;
  ExamQualityValidator::validate(exam);
  EXPECT_TRUE(exam == before);
}

TEST(ExamQualityReport, OnlyErrorsMakeItInvalid) {
  ExamQualityReport report;
  report.issues = {issues::wordBoxFewWords(), issues::mcqFewOptions(1)};
  EXPECT_TRUE(report.isValid());
  EXPECT_EQ(report.errorCount(), 0);
  EXPECT_EQ(report.warningCount(), 2);

  report.issues.insert(1, issues::dialogueMissing());
  EXPECT_FALSE(report.isValid());
  EXPECT_EQ(report.errors(), QList<ExamQualityIssue>{issues::dialogueMissing()});
  EXPECT_EQ(report.warnings(), (QList<ExamQualityIssue>{issues::wordBoxFewWords(), issues::mcqFewOptions(1)}));
}

}  // namespace
