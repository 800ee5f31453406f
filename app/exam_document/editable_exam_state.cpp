#include "exam_document/editable_exam_state.h"

#include <QRegularExpression>

#include "platform/core/ecma_regex.h"

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_document/built_in_prep_exam_blocks.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_secondary_selection.h"
#include "exam_document/exam_blueprint_registry.h"

#include <algorithm>

using namespace exam_items;

namespace {

// A word-order item made from a punctuation sentence, for upper-primary units without their
// own reorder pool: the first word moves to the middle.
Json reorderItemFromPunctuation(const Json &item) {
  QString sentence = has(item, "ans") ? textOf(item, "ans") : textOf(item, "raw");
  sentence.remove(u'.');
  sentence.remove(u'?');
  sentence = sentence.trimmed();
  static const QRegularExpression spaces = text::ecmaRegex(QStringLiteral("\\s+"));
  QStringList words = sentence.split(spaces, Qt::SkipEmptyParts);
  if (words.size() > 2) {
    const QString first = words.takeFirst();
    words.insert(words.size() / 2, first);
  }
  return Json{{"raw", json::toStd(words.join(QStringLiteral(" / ")) + QStringLiteral(" ."))},
              {"ans", json::toStd(sentence + u'.')}};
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
      visibility(o.visibility),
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
  gradeTermLine = gradeHeaderEn + QStringLiteral(" • ") + defaultExamTerm();
  resetToDefault();
}

const ExamBlueprint &EditableExamState::blueprint() const {
  return ExamBlueprintRegistry::getBlueprint(unit.gradeId, isAdvancedLevel);
}

ExamQuestionHeading &EditableExamState::question(int number) {
  Q_ASSERT(number >= 1 && number <= kExamQuestionCount);
  return questionHeadings[std::clamp(number, 1, kExamQuestionCount) - 1];
}

const ExamQuestionHeading &EditableExamState::question(int number) const {
  static const ExamQuestionHeading none;
  return number >= 1 && number <= kExamQuestionCount ? questionHeadings[number - 1] : none;
}

int EditableExamState::marksOf(const QList<int> &numbers) const {
  int sum = 0;
  for (int n : numbers) sum += question(n).marks;
  return sum;
}

QList<Json> EditableExamState::punctuationListPool() const {
  QList<Json> story, sentences;
  for (const Json &item : unit.punctuation) (isStoryQuestionItem(item) ? story : sentences) << item;
  switch (sectionPlan().punctuationListKind) {
    case ExamSectionKind::punctuation:
      return sentences;
    case ExamSectionKind::storyQuestions:
      return story.isEmpty() ? unit.punctuation : story;
    default:
      return unit.punctuation;
  }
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
  if (termHeaderEn.trimmed().isEmpty()) termHeaderEn = defaultExamTerm();

  gradeTermLine = b.gradeHeaderEn;
  const QString book = advancedBookName.trimmed();
  if (isAdvancedLevel && !book.isEmpty()) gradeTermLine += QStringLiteral(" • ") + book;
  gradeTermLine += QStringLiteral(" • ") + b.termLabel;
  timeAllowed = b.timeAllowed;
  totalMarks = b.totalMarks;

  questionHeadings = sectionPlan().defaultHeadings(b, questionHeadings, unit.gradeId, unit.unitNumber);
  for (const QuestionBlueprint &q : b.questions) {
    if (q.number == 4) {
      if (q.type == BlueprintQuestionType::rewrite) {
        q4RewriteTitle = q.title;
      } else {
        q4PassageTitle = q.title;
        q4QuestionsTitle = QStringLiteral("4. Answer the questions based on the text:");
      }
    }
    if (q.type == BlueprintQuestionType::writing && q.writingLines > 0) writingLines = q.writingLines;
  }
}

void EditableExamState::resetToDefault() {
  unitTitle = unit.unitTitleEn;
  globalLineSpacingDelta = 0;
  applyStageSpecifications();
  selectListening(0);
  const QList<Json> orderedMcqs = orderedMcqPoolForDifficulty(unit.mcqs, difficultyProfile);
  const QList<Json> orderedBrackets = orderedBracketsPoolForDifficulty(unit.brackets, difficultyProfile);
  if (isAdvancedLevel)
    resetAdvancedSelections();
  else
    resetNormalSelections(orderedMcqs, orderedBrackets);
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
  const PlannedSelectionSizes sizes = sectionPlan().sizes;
  selectedMrqs.clear();
  selectedTranslations.clear();
  if (f == ExamGradeFamily::secondaryPair) {
    selectedMcqs = exam_selection::selectSec12Mcqs(orderedMcqs, false);
    for (const Json &item : unit.mrqPool.mid(0, 2)) selectedMrqs << prepareMrq(item);
    selectedTranslations = exam_selection::selectTwoWayTranslations(unit.translationPool, false);
  } else {
    selectedMcqs.clear();
    const QList<Json> chosen = orderedMcqs.mid(0, sizes.mcqs);
    for (int i = 0; i < chosen.size(); ++i) selectedMcqs << prepareMcq(chosen.at(i), i);
  }
  selectBoxFill(0);
  selectComprehension(0);
  selectDialogue(0);

  if (f == ExamGradeFamily::thirdPreparatory) {
    selectPrep3Story(0);
    setSelectedRewriteItems(orderedBracketsPoolForDifficulty(
        stringMapCopies(prepBlocks().getPrep3Rewrite(unit.unitNumber, 0)), difficultyProfile));
    selectedBracketItems = orderedBracketsPoolForDifficulty(
        stringMapCopies(prepBlocks().getPrep3Brackets(unit.unitNumber, 0)), difficultyProfile);
    return;
  }
  setSharedRewriteAndBrackets(stringMapCopies(orderedBrackets.mid(0, sizes.brackets)));
  const QList<Json> punctuation = punctuationListPool();
  selectedPunctuationItems = punctuationItems(punctuation, sizes.punctuation);
  if (f != ExamGradeFamily::upperPrimary) return;
  if (!unit.reorderPool.isEmpty()) {
    selectedReorderItems = stringMapCopies(unit.reorderPool.mid(0, 2));
  } else {
    selectedReorderItems.clear();
    for (const Json &item : punctuation.mid(0, 2)) selectedReorderItems << reorderItemFromPunctuation(item);
  }
}
