#include "clean_exam.h"

#include <ostream>

#include "exam_document/exam_blueprint_registry.h"

Json listeningItem(const char *q, const char *ans) { return Json{{"q", q}, {"ans", ans}}; }

Json mcqWithOptions(int optionCount) {
  Json options = Json::array();
  for (int i = 0; i < optionCount; ++i) options.push_back(std::string(1, static_cast<char>('a' + i)));
  return Json{{"q", "Pick one."}, {"options", options}, {"correct", 0}};
}

Json passage(const char *text, int mcqs, int open) {
  Json choices = Json::array();
  for (int i = 0; i < mcqs; ++i) choices.push_back(mcqWithOptions(4));
  Json questions = Json::array();
  for (int i = 0; i < open; ++i) questions.push_back(Json{{"q", "Why?"}, {"ans", "Because."}});
  return Json{{"title", "Passage"}, {"passage", text}, {"mcqs", choices}, {"open", questions}};
}

EditableExamState cleanExam(const QString &gradeId, bool advanced) {
  ModernUnitData unit;
  unit.gradeId = gradeId;
  unit.unitNumber = 1;
  unit.unitTitleEn = QStringLiteral("Unit 1: Clean");
  EditableExamState::Options options;
  options.isAdvancedLevel = advanced;
  EditableExamState exam(QStringLiteral("Ms. Salma"), unit, options);

  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(gradeId, advanced);
  const auto q1 = blueprint.getQuestion(1);
  exam.listeningQuestions.clear();
  for (int i = 0; i < (q1 ? q1->itemCount : 4); ++i) exam.listeningQuestions << listeningItem("Is it big?", "True");
  exam.selectedMcqs.clear();
  for (int i = 0; i < 12; ++i) exam.selectedMcqs << mcqWithOptions(4);
  exam.selectedBoxFill = Json{{"box", {"one", "two", "three", "four", "five"}}, {"text", "(1) (2) (3) (4)"}};
  exam.selectedComprehension = passage("A short text.", 7, 4);
  QList<Json> rewrites;
  for (int i = 0; i < 5; ++i) rewrites << Json{{"raw", "He is tall. (height)"}, {"ans", "height"}};
  exam.selectedRewriteItems() = rewrites;
  exam.selectedDialogue = Json{{"text", "A: Hello.\nB: (1)"}};
  return exam;
}

QList<ExamQualityIssue> contentIssues(const ExamQualityReport &report) {
  QList<ExamQualityIssue> out;
  for (const ExamQualityIssue &issue : report.issues) {
    const bool pageFinding = issue.titleAr.startsWith(QStringLiteral(u"سؤال مفقود: ")) ||
                             issue.titleAr.startsWith(QStringLiteral(u"احتمال فيضان"));
    if (!pageFinding) out << issue;
  }
  return out;
}

void PrintTo(const ExamQualityIssue &issue, std::ostream *os) {
  *os << (issue.severity == ExamIssueSeverity::error ? "error: " : "warning: ") << issue.titleAr.toStdString() << " | "
      << issue.detail.toStdString();
}
