#include "exam_pdf/exam_quality_validator.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_blueprint_registry.h"
#include "exam_pdf/exam_quality_issues.h"
#include "exam_pdf/exam_quality_page_checks.h"
#include "platform/core/ecma_regex.h"

namespace issues = exam_quality_issues;
using QT = BlueprintQuestionType;

namespace {

// Exams are edited by hand and answered by the AI service, so any key may be missing or hold
// another kind of value: those read as empty.
QString textOf(const Json &item, const char *key) {
  if (!item.is_object()) return {};
  auto it = item.find(key);
  return it == item.end() ? QString() : json::asText(*it);
}

int listSize(const Json &item, const char *key) {
  if (!item.is_object()) return 0;
  auto it = item.find(key);
  return it != item.end() && it->is_array() ? static_cast<int>(it->size()) : 0;
}

bool hasType(const ExamBlueprint &blueprint, QT type) {
  return std::any_of(blueprint.questions.begin(), blueprint.questions.end(),
                     [&](const QuestionBlueprint &q) { return q.type == type; });
}

std::optional<QuestionBlueprint> firstOfType(const ExamBlueprint &blueprint, QT type) {
  for (const QuestionBlueprint &q : blueprint.questions)
    if (q.type == type) return q;
  return std::nullopt;
}

const QRegularExpression &arabicLetter() {
  static const QRegularExpression pattern = text::ecmaRegex(QStringLiteral("[\\u0600-\\u06FF]"));
  return pattern;
}

bool isPrimary(const QString &grade) { return grade == u"p4" || grade == u"p5" || grade == u"p6"; }

// Each check receives the exam, its blueprint and the list it appends to.
struct Checks {
  const EditableExamState &exam;
  const ExamBlueprint &blueprint;
  QList<ExamQualityIssue> &out;
  QString grade = exam.unit.gradeId;

  int marksOf(int number) const {
    const int marks[] = {exam.question(1).marks, exam.question(2).marks, exam.question(3).marks,
                         exam.question(4).marks, exam.question(5).marks, exam.question(6).marks,
                         exam.question(7).marks, exam.question(8).marks};
    return marks[number - 1];
  }

  int totalMarks() const {
    QSet<int> numbers;
    for (const QuestionBlueprint &q : blueprint.questions) numbers.insert(q.number);
    int sum = 0;
    for (int n = 1; n <= 8; ++n)
      if (numbers.contains(n)) sum += marksOf(n);
    return sum;
  }

  void marks(int current) {
    if (current != blueprint.totalMarks) out << issues::marksMismatch(current, blueprint.totalMarks);
  }

  void noArabic() {
    if (blueprint.allowsArabic) return;
    const std::pair<int, const QString *> titles[] = {
        {1, &exam.question(1).title}, {2, &exam.question(2).title}, {3, &exam.question(3).title},
        {4, &exam.q4PassageTitle},    {4, &exam.q4QuestionsTitle},  {5, &exam.question(5).title},
        {6, &exam.question(6).title}, {7, &exam.question(7).title}, {8, &exam.question(8).title},
    };
    for (const auto &[number, title] : titles)
      if (title->contains(arabicLetter())) out << issues::arabicInTitle(number);
  }

  void listening() {
    const std::optional<QuestionBlueprint> q1 = blueprint.getQuestion(1);
    if (!q1 || q1->type != QT::listening) return;
    const int required = q1->itemCount;
    const int available = static_cast<int>(exam.listeningQuestions.size());
    if (available < required) out << issues::listeningTooFew(required, available);
    for (int i = 0; i < std::min(available, required); ++i) {
      const Json &item = exam.listeningQuestions.at(i);
      const bool incomplete = textOf(item, "q").trimmed().isEmpty() || textOf(item, "ans").trimmed().isEmpty();
      if (grade == u"prep1" && incomplete) {
        out << issues::prep1CompletionIncomplete(i + 1);
      } else if (grade == u"prep2" && incomplete) {
        out << issues::prep2ListeningIncomplete(i + 1);
      } else if (isPrimary(grade)) {
        static const QStringList trueFalse = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("t"),
                                              QStringLiteral("f")};
        if (!trueFalse.contains(textOf(item, "ans").trimmed().toLower())) out << issues::listeningNotTrueFalse(i + 1);
      }
    }
  }

  void multipleChoice() {
    // Only an English question of at least four items measures the chosen list; smaller or
    // translation questions draw from other pools.
    const auto it = std::find_if(
        blueprint.questions.begin(), blueprint.questions.end(),
        [](const QuestionBlueprint &q) { return q.type == QT::mcq && !q.allowsArabic && q.itemCount >= 4; });
    if (it == blueprint.questions.end()) return;
    const int chosen = static_cast<int>(exam.selectedMcqs.size());
    if (chosen < it->itemCount) out << issues::mcqTooFew(it->itemCount, chosen);
    for (int i = 0; i < chosen; ++i)
      if (listSize(exam.selectedMcqs.at(i), "options") < 4) out << issues::mcqFewOptions(i + 1);
  }

  void boxFill() {
    if (!hasType(blueprint, QT::boxFill)) return;
    const int words = listSize(exam.selectedBoxFill, "box");
    if (words == 0) {
      out << issues::wordBoxEmpty();
    } else if (words < 5) {
      out << issues::wordBoxFewWords();
    }
  }

  void comprehension() {
    if (!hasType(blueprint, QT::comprehensionPassage)) return;
    const Json &passage = exam.selectedComprehension;
    if (textOf(passage, "passage").trimmed().isEmpty()) {
      out << issues::passageMissing();
      return;
    }
    const int mcqs = listSize(passage, "mcqs");
    const int open = listSize(passage, "open");
    if (blueprint.gradeId.endsWith(QStringLiteral("_adv"))) {
      if (mcqs + open < 4) out << issues::advancedPassageQuestionsIncomplete();
    } else if (grade == u"sec1" || grade.startsWith(QStringLiteral("sec2"))) {
      if (mcqs < 7) out << issues::passageMcqsIncomplete(mcqs);
    } else if (grade.startsWith(QStringLiteral("prep")) || isPrimary(grade)) {
      const int requiredChoice = 2;
      const int requiredOpen = grade.startsWith(QStringLiteral("prep")) ? 4 : 3;
      if (mcqs < requiredChoice || open < requiredOpen)
        out << issues::passageDistributionIncomplete(requiredChoice, requiredOpen, mcqs, open);
    }
  }

  void rewrite() {
    const std::optional<QuestionBlueprint> question = firstOfType(blueprint, QT::rewrite);
    if (!question) return;
    const QList<Json> &items = exam.selectedRewriteItems();
    const int count = static_cast<int>(items.size());
    if (count < question->itemCount) out << issues::rewriteTooFew(question->itemCount, count);
    for (int i = 0; i < count; ++i)
      if (textOf(items.at(i), "ans").trimmed().isEmpty()) out << issues::rewriteBracketWordMissing(i + 1);
  }

  void dialogue() {
    if (!hasType(blueprint, QT::dialogue)) return;
    const Json &selected = exam.selectedDialogue;
    const bool hasText = selected.is_object() && selected.contains("text") && !selected.at("text").is_null();
    if (textOf(selected, hasText ? "text" : "script").trimmed().isEmpty()) out << issues::dialogueMissing();
  }
};

}  // namespace

QList<ExamQualityIssue> ExamQualityReport::errors() const {
  QList<ExamQualityIssue> out;
  for (const ExamQualityIssue &issue : issues)
    if (issue.severity == ExamIssueSeverity::error) out << issue;
  return out;
}

QList<ExamQualityIssue> ExamQualityReport::warnings() const {
  QList<ExamQualityIssue> out;
  for (const ExamQualityIssue &issue : issues)
    if (issue.severity == ExamIssueSeverity::warning) out << issue;
  return out;
}

int ExamQualityReport::errorCount() const {
  return static_cast<int>(std::count_if(issues.begin(), issues.end(),
                                        [](const auto &i) { return i.severity == ExamIssueSeverity::error; }));
}

int ExamQualityReport::warningCount() const { return static_cast<int>(issues.size()) - errorCount(); }

ExamQualityReport ExamQualityValidator::validate(const EditableExamState &exam) {
  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(exam.unit.gradeId, exam.isAdvancedLevel);
  ExamQualityReport report;
  Checks checks{exam, blueprint, report.issues};
  report.currentTotal = checks.totalMarks();
  report.requiredTotal = blueprint.totalMarks;
  checks.marks(report.currentTotal);
  checks.noArabic();
  checks.listening();
  checks.multipleChoice();
  checks.boxFill();
  checks.comprehension();
  checks.rewrite();
  checks.dialogue();

  // Building the document refreshes the exam's cached blocks and page assignment; the copy
  // keeps the caller's exam exactly as it was.
  EditableExamState copy = exam;
  report.issues += ExamQualityPageChecks::check(copy.toExamDocumentContent(), blueprint);
  return report;
}
