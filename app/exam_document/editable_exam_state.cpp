#include "exam_document/editable_exam_state.h"

#include <QRegularExpression>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_document/built_in_prep_exam_blocks.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_secondary_selection.h"
#include "exam_document/exam_blueprint_registry.h"

using namespace exam_items;

namespace {

const QString kDefaultTerm = QStringLiteral("First Term 2026/2027");

QString storyTitle(const QString &name) { return QStringLiteral("5. Story (") + name + QStringLiteral("):"); }

// A word-order item made from a punctuation sentence, for upper-primary units without their
// own reorder pool: the first word moves to the middle.
Json reorderItemFromPunctuation(const Json &item) {
  QString sentence = has(item, "ans") ? textOf(item, "ans") : textOf(item, "raw");
  sentence.remove(u'.');
  sentence.remove(u'?');
  sentence = sentence.trimmed();
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  QStringList words = sentence.split(spaces, Qt::SkipEmptyParts);
  if (words.size() > 2) {
    const QString first = words.takeFirst();
    words.insert(words.size() / 2, first);
  }
  return Json{{"raw", json::toStd(words.join(QStringLiteral(" / ")) + QStringLiteral(" ."))},
              {"ans", json::toStd(sentence + u'.')}};
}

QList<Json> copies(const QList<Json> &items) {
  QList<Json> out;
  for (const Json &item : items) out << stringMapCopy(item);
  return out;
}

QList<Json> punctuationItems(const QList<Json> &pool, int count) {
  QList<Json> out;
  for (const Json &item : pool.mid(0, count)) out << preparePunctuation(item);
  return out;
}

}  // namespace

EditableExamState::EditableExamState(const QString &teacher, const ModernUnitData &examUnit, const Options &o)
    : unit(examUnit),
      isAdvancedLevel(o.isAdvancedLevel),
      advancedBookName(o.advancedBookName),
      advancedNovelName(o.advancedNovelName),
      termHeaderEn(o.termHeaderEn),
      teacherName(teacher),
      showGrade(o.showGrade),
      showUnit(o.showUnit),
      showTerm(o.showTerm),
      showTeacher(o.showTeacher),
      showMarks(o.showMarks),
      showSchoolName(o.showSchoolName),
      showFooterMessage(o.showFooterMessage),
      showTeacherInFooter(o.showTeacherInFooter),
      showPhoneInFooter(o.showPhoneInFooter),
      schoolName(o.schoolName),
      teacherPhone(o.teacherPhone),
      footerMessage(o.footerMessage),
      difficultyProfile(o.difficultyProfile),
      fontScale(o.fontScale),
      prepBlocks_{o.prepBlocks ? o.prepBlocks : std::make_shared<BuiltInPrepExamBlocks>()},
      unitsForGrade_{o.unitsForGrade},
      heightEstimate_{o.blockHeightEstimate} {
  gradeHeaderEn = ComprehensiveCurriculumBank::getEnglishGradeHeader(unit.gradeId);
  unitTitle = unit.unitTitleEn;
  gradeTermLine = gradeHeaderEn + QStringLiteral(" • ") + kDefaultTerm;
  resetToDefault();
}

const ExamBlueprint &EditableExamState::blueprint() const {
  return ExamBlueprintRegistry::getBlueprint(unit.gradeId, isAdvancedLevel);
}

void EditableExamState::setSharedRewriteAndBrackets(const QList<Json> &items) {
  selectedBracketItems = items;
  rewriteItems_.clear();
  rewriteSharesBrackets_ = true;
}

void EditableExamState::setSelectedRewriteItems(const QList<Json> &items) {
  rewriteItems_ = items;
  rewriteSharesBrackets_ = false;
}

void EditableExamState::applyStageSpecifications() {
  const ExamBlueprint &b = blueprint();
  gradeHeaderEn = isAdvancedLevel ? b.gradeHeaderEn : ComprehensiveCurriculumBank::getEnglishGradeHeader(unit.gradeId);
  unitTitle = unit.unitTitleEn;
  if (termHeaderEn.trimmed().isEmpty()) termHeaderEn = kDefaultTerm;

  gradeTermLine = b.gradeHeaderEn;
  const QString book = advancedBookName.trimmed();
  if (isAdvancedLevel && !book.isEmpty()) gradeTermLine += QStringLiteral(" • ") + book;
  gradeTermLine += QStringLiteral(" • ") + b.termLabel;
  timeAllowed = b.timeAllowed;
  totalMarks = b.totalMarks;

  q1Marks = q2Marks = q3Marks = q4Marks = q5Marks = q6Marks = q7Marks = q8Marks = 0;
  for (const QuestionBlueprint &q : b.questions) {
    switch (q.number) {
      case 1: q1Title = q.title; q1Marks = q.marks; break;
      case 2: q2Title = q.title; q2Marks = q.marks; break;
      case 3: q3Title = q.title; q3Marks = q.marks; break;
      case 4:
        q4Title = q.title;
        if (q.type == BlueprintQuestionType::rewrite) {
          q4RewriteTitle = q.title;
        } else {
          q4PassageTitle = q.title;
          q4QuestionsTitle = QStringLiteral("4. Answer the questions based on the text:");
        }
        q4Marks = q.marks;
        break;
      case 5:
        // The preparatory pair reads a different set book in the second half of the term.
        if (unit.gradeId == u"prep1")
          q5Title = storyTitle(unit.unitNumber > 3 ? QStringLiteral("The Dream Team") : QStringLiteral("The Magic Classroom"));
        else if (unit.gradeId == u"prep2")
          q5Title = storyTitle(unit.unitNumber > 3 ? QStringLiteral("The Adventure of the Hidden Island")
                                                   : QStringLiteral("The Little Inventor"));
        else
          q5Title = q.title;
        q5Marks = q.marks;
        break;
      case 6: q6Title = q.title; q6Marks = q.marks; break;
      case 7: q7Title = q.title; q7Marks = q.marks; break;
      case 8: q8Title = q.title; q8Marks = q.marks; break;
      default: break;
    }
    if (q.type == BlueprintQuestionType::writing && q.writingLines > 0) writingLines = q.writingLines;
  }
}

void EditableExamState::resetToDefault() {
  unitTitle = unit.unitTitleEn;
  lineSpacingDelta = 0;
  applyStageSpecifications();
  selectListening(0);
  const QList<Json> orderedMcqs = orderedMcqPoolForDifficulty(unit.mcqs, difficultyProfile);
  const QList<Json> orderedBrackets = orderedBracketsPoolForDifficulty(unit.brackets, difficultyProfile);
  if (isAdvancedLevel) resetAdvancedSelections();
  else resetNormalSelections(orderedMcqs, orderedBrackets);
  selectParagraph(0);
}

void EditableExamState::resetAdvancedSelections() {
  selectedMcqs = exam_selection::selectAdvancedMcqs(unit, 0);
  setSharedRewriteAndBrackets(exam_selection::selectAdvancedRewrite(unit, prepBlocks(), 0));
  selectedMrqs.clear();
  const ExamGradeFamily f = family();
  selectedTranslations = f == ExamGradeFamily::secondaryPair || f == ExamGradeFamily::thirdSecondary
                             ? exam_selection::selectTwoWayTranslations(unit.translationPool, false)
                             : QList<Json>{};
  selectBoxFill(0);
  selectComprehension(0);
  selectDialogue(0);
  selectPrep3Story(0);
}

void EditableExamState::resetNormalSelections(const QList<Json> &orderedMcqs, const QList<Json> &orderedBrackets) {
  const ExamGradeFamily f = family();
  selectedMrqs.clear();
  selectedTranslations.clear();
  if (f == ExamGradeFamily::secondaryPair) {
    selectedMcqs = exam_selection::selectSec12Mcqs(orderedMcqs, false);
    for (const Json &item : unit.mrqPool.mid(0, 2)) selectedMrqs << prepareMrq(item);
    selectedTranslations = exam_selection::selectTwoWayTranslations(unit.translationPool, false);
  } else {
    const int count = f == ExamGradeFamily::thirdSecondary     ? 24
                      : f == ExamGradeFamily::thirdPreparatory ? 5
                      : f == ExamGradeFamily::preparatoryPair || f == ExamGradeFamily::upperPrimary ? 4
                                                                                                    : 6;
    selectedMcqs.clear();
    const QList<Json> chosen = orderedMcqs.mid(0, count);
    for (int i = 0; i < chosen.size(); ++i) selectedMcqs << prepareMcq(chosen.at(i), i);
  }
  selectBoxFill(0);
  selectComprehension(0);
  selectDialogue(0);

  switch (f) {
    case ExamGradeFamily::thirdPreparatory:
      selectPrep3Story(0);
      setSelectedRewriteItems(
          orderedBracketsPoolForDifficulty(copies(prepBlocks().getPrep3Rewrite(unit.unitNumber, 0)), difficultyProfile));
      selectedBracketItems =
          orderedBracketsPoolForDifficulty(copies(prepBlocks().getPrep3Brackets(unit.unitNumber, 0)), difficultyProfile);
      break;
    case ExamGradeFamily::preparatoryPair:
      setSharedRewriteAndBrackets(copies(orderedBrackets.mid(0, 4)));
      selectedPunctuationItems = punctuationItems(unit.punctuation, 3);
      break;
    case ExamGradeFamily::secondaryPair:
      setSharedRewriteAndBrackets(copies(orderedBrackets.mid(0, 3)));
      selectedPunctuationItems = punctuationItems(unit.punctuation, 3);
      break;
    case ExamGradeFamily::upperPrimary:
      setSharedRewriteAndBrackets(copies(orderedBrackets.mid(0, 2)));
      if (!unit.reorderPool.isEmpty()) {
        selectedReorderItems = copies(unit.reorderPool.mid(0, 2));
      } else {
        selectedReorderItems.clear();
        for (const Json &item : unit.punctuation.mid(0, 2)) selectedReorderItems << reorderItemFromPunctuation(item);
      }
      selectedPunctuationItems = punctuationItems(unit.punctuation, 2);
      break;
    case ExamGradeFamily::thirdSecondary:
    case ExamGradeFamily::other:
      setSharedRewriteAndBrackets(copies(orderedBrackets.mid(0, 4)));
      selectedPunctuationItems = punctuationItems(unit.punctuation, 2);
      break;
  }
}
