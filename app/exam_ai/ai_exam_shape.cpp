#include "exam_ai/ai_exam_shape.h"

#include <QStringList>

#include "exam_ai/ai_exam_answer_reading.h"
#include "exam_document/exam_blueprint_registry.h"

using namespace ai_answer;

namespace {

// The reading passage's questions the grade's blueprint asks for: choices and open ones.
struct PassageNeeds {
  int choices = 0;
  int open = 0;
};

PassageNeeds passageNeeds(const ExamBlueprint &blueprint) {
  PassageNeeds needs;
  for (const QuestionBlueprint &q : blueprint.questions) {
    if (q.type != BlueprintQuestionType::comprehensionPassage) continue;
    for (const SubItemRule &rule : q.subItemRules) {
      if (rule.type == BlueprintSubItemType::multipleChoice)
        needs.choices += rule.count;
      else
        needs.open += rule.count;
    }
    break;
  }
  return needs;
}

bool hasFamily(ExamGradeFamily family, std::initializer_list<ExamGradeFamily> families) {
  for (ExamGradeFamily f : families) {
    if (f == family) return true;
  }
  return false;
}

// A list of at least `count` objects, each with a non-blank text under `key`.
bool listHolds(const Json &answer, const char *list, const char *key, int count) {
  const std::optional<QList<Json>> entries = objectList(answer, list);
  return entries && countWithText(*entries, key) >= count;
}

bool boxFillHolds(const Json &answer) {
  const Json *box = objectMember(answer, "q3_boxFill");
  if (!box) return false;
  const QStringList words = textList(*box, "words").value_or(textList(*box, "box").value_or(QStringList()));
  int filled = 0;
  for (const QString &word : words) filled += word.trimmed().isEmpty() ? 0 : 1;
  return filled >= 4 && !stringMember(*box, "text").value_or(QString()).trimmed().isEmpty();
}

bool passageHolds(const Json &answer, const PassageNeeds &needs) {
  const Json *passage = objectMember(answer, "q5_comprehension");
  if (!passage || stringMember(*passage, "passage").value_or(QString()).trimmed().isEmpty()) return false;
  const int choices = countWithText(objectList(*passage, "mcqs").value_or(QList<Json>()), "q");
  const int open = countWithText(objectList(*passage, "open").value_or(QList<Json>()), "q");
  return choices >= needs.choices && open >= needs.open;
}

bool writingHolds(const Json &answer) {
  const Json *writing = objectMember(answer, "q7_paragraph");
  return writing && !stringMember(*writing, "title").value_or(QString()).trimmed().isEmpty();
}

QString storyPartName(ExamGradeFamily family) {
  switch (family) {
    case ExamGradeFamily::secondaryPair:
      return QStringLiteral(u"أسئلة الرواية");
    case ExamGradeFamily::preparatoryPair:
      return QStringLiteral(u"أسئلة القصة");
    default:
      return QStringLiteral(u"جمل علامات الترقيم");
  }
}

}  // namespace

namespace ai_exam_shape {

ExamGradeFamily familyOf(const QString &gradeId) {
  return examGradeFamily(ExamBlueprintRegistry::getBlueprint(gradeId).gradeId);
}

AiExamCuts cutsFor(ExamGradeFamily family) {
  AiExamCuts cuts;
  using F = ExamGradeFamily;
  cuts.listening = family == F::preparatoryPair ? 3 : 4;
  switch (family) {
    case F::secondaryPair:
      cuts.mcqs = 12;
      break;
    case F::thirdPreparatory:
      cuts.mcqs = 5;
      break;
    case F::other:
      cuts.mcqs = 6;
      break;
    // The third secondary paper prints its two choice questions from one list of 24 (what its
    // own exam holds); four would be printed over and over in place of the missing ones.
    case F::thirdSecondary:
      cuts.mcqs = 24;
      break;
    default:
      cuts.mcqs = 4;
      break;
  }
  cuts.brackets = family == F::upperPrimary ? 2 : family == F::thirdPreparatory || family == F::secondaryPair ? 3 : 4;
  cuts.punctuation = family == F::preparatoryPair || family == F::secondaryPair ? 3 : 2;
  return cuts;
}

std::optional<QString> problemWith(const Json &answer, const QString &gradeId) {
  using F = ExamGradeFamily;
  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(gradeId);
  const F family = examGradeFamily(blueprint.gradeId);
  const AiExamCuts cuts = cutsFor(family);
  // The third secondary paper prints eleven plus eight choice items from its list.
  const int mcqsNeeded = family == F::thirdSecondary ? 19 : cuts.mcqs;

  QStringList missing;
  const auto need = [&](bool holds, const QString &part) {
    if (!holds) missing << part;
  };
  if (hasFamily(family, {F::preparatoryPair, F::upperPrimary, F::other}))
    need(listHolds(answer, "q1_listening", "q", cuts.listening), QStringLiteral(u"أسئلة الاستماع"));
  if (family == F::secondaryPair)
    need(listHolds(answer, "q1_mrqs", "q", 2), QStringLiteral(u"سؤال اختيار الإجابتين الصحيحتين"));
  need(listHolds(answer, "q2_mcqs", "q", mcqsNeeded), QStringLiteral(u"أسئلة الاختيار من متعدد"));
  if (hasFamily(family, {F::preparatoryPair, F::upperPrimary, F::other}))
    need(boxFillHolds(answer), QStringLiteral(u"قطعة الإكمال من كلمات الصندوق"));
  need(passageHolds(answer, passageNeeds(blueprint)), QStringLiteral(u"قطعة القراءة وأسئلتها"));
  if (family == F::secondaryPair) need(listHolds(answer, "q_translation", "text", 2), QStringLiteral(u"جمل الترجمة"));
  if (family != F::thirdSecondary)
    need(listHolds(answer, "q4_brackets", "raw", cuts.brackets), QStringLiteral(u"جمل الأقواس وإعادة الصياغة"));
  if (family == F::upperPrimary) need(listHolds(answer, "q_reorder", "raw", 2), QStringLiteral(u"جمل الترتيب"));
  if (hasFamily(family, {F::secondaryPair, F::preparatoryPair, F::upperPrimary, F::other}))
    need(listHolds(answer, "q6_punctuation", "raw", cuts.punctuation), storyPartName(family));
  need(writingHolds(answer), QStringLiteral(u"موضوع التعبير"));

  if (missing.isEmpty()) return std::nullopt;
  return QStringLiteral(u"رد الذكاء الاصطناعي لا يطابق مواصفات امتحان ") + blueprint.gradeNameAr +
         QStringLiteral(u"، فلم يُستبدل امتحانك الحالي. أجزاء ناقصة أو غير صالحة: ") +
         missing.join(QStringLiteral(u"، ")) + QStringLiteral(u". حاول التوليد مرة أخرى.");
}

}  // namespace ai_exam_shape
