// Models B to D: every section moves to other items of the same pools by a fixed offset per
// letter, then the engine's variant step reorders options and items.
#include <algorithm>
#include <functional>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_secondary_selection.h"
#include "exam_document/exam_model_b_generator.h"

using namespace exam_items;

namespace {

int modelOffset(const QString &letter) { return QStringLiteral("ABCD").indexOf(letter); }

qint64 modOf(qint64 value, qsizetype n) { return ((value % n) + n) % n; }

// A model's offset names a pool entry; an entry that cannot fill its question gives way to the
// next one that can, so no model prints a box without words or a short listening group.
qint64 usableIndex(const QList<Json> &pool, qint64 start, const std::function<bool(const Json &)> &usable) {
  for (qsizetype step = 0; step < pool.size(); ++step) {
    const qint64 i = modOf(start + step, pool.size());
    if (usable(pool.at(i))) return i;
  }
  return modOf(start, pool.size());
}

qsizetype questionCount(const Json &group) { return listOf(group, "questions").size(); }

bool hasWordBox(const Json &entry) { return !listOf(entry, "box").isEmpty(); }

}  // namespace

void EditableExamState::applyModelLetter(const QString &requested) {
  QString letter = requested.toUpper();
  if (modelOffset(letter) < 0 || letter.size() != 1) letter = QStringLiteral("A");
  resetToDefault();
  if (letter == u"A") {
    modelLetter = letter;
    return;
  }
  const int a = modelOffset(letter);
  const bool odd = a % 2 == 1;
  if (!unit.listening.isEmpty()) {
    const qsizetype fullGroup = questionCount(unit.listening.first());
    selectListening(
        usableIndex(unit.listening, a, [fullGroup](const Json &g) { return questionCount(g) >= fullGroup; }));
  }
  if (isAdvancedLevel)
    applyAdvancedModel(a, odd);
  else
    applyNormalModel(a, odd);
  runModelVariantStep(letter);
}

void EditableExamState::applyDifficultyProfile(ExamDifficultyProfile profile) {
  difficultyProfile = profile;
  applyModelLetter(modelLetter);
}

void EditableExamState::applyAdvancedModel(int a, bool odd) {
  selectedMcqs = exam_selection::selectAdvancedMcqs(unit, a);
  setSharedRewriteAndBrackets(exam_selection::selectAdvancedRewrite(unit, prepBlocks(), a));
  selectedMrqs.clear();
  const ExamGradeFamily f = family();
  selectedTranslations = f == ExamGradeFamily::secondaryPair || f == ExamGradeFamily::thirdSecondary
                             ? exam_selection::selectTwoWayTranslations(unit.translationPool, odd)
                             : QList<Json>{};
  if (!unit.passages.isEmpty()) selectComprehension(modOf(a, unit.passages.size()));
  selectDialogue(a);
  selectPrep3Story(a);
  if (!unit.writing.isEmpty()) selectParagraph(modOf(a, unit.writing.size()));
}

void EditableExamState::applyNormalModel(int a, bool odd) {
  const ExamGradeFamily f = family();
  const PlannedSelectionSizes sizes = sectionPlan().sizes;
  if (f == ExamGradeFamily::secondaryPair) {
    selectedMcqs = exam_selection::selectSec12Mcqs(unit.mcqs, odd);
    const QList<Json> &mrqPool = unit.mrqPool;
    QList<Json> chosen;
    if (!mrqPool.isEmpty() && mrqPool.size() < 4) {
      chosen = mrqPool;
      std::reverse(chosen.begin(), chosen.end());
      chosen = chosen.mid(0, 2);
    } else if (mrqPool.size() >= 4) {
      chosen = cyclicWindow(mrqPool, 2LL * a, 2);
    }
    if (!chosen.isEmpty()) {
      selectedMrqs.clear();
      for (const Json &item : chosen) selectedMrqs << prepareMrq(item);
    }
    selectedTranslations = exam_selection::selectTwoWayTranslations(unit.translationPool, odd);
  } else if (!unit.mcqs.isEmpty()) {
    const int count = sizes.mcqs;
    const qsizetype n = unit.mcqs.size();
    const QList<Json> chosen =
        n > count ? cyclicWindow(unit.mcqs, 1LL * a * count, count) : cyclicWindow(unit.mcqs, a, n);
    selectedMcqs.clear();
    for (int i = 0; i < chosen.size(); ++i) selectedMcqs << prepareMcq(chosen.at(i), i + a + 1);
  }

  if (!unit.boxFill.isEmpty()) selectBoxFill(usableIndex(unit.boxFill, a, hasWordBox));
  if (!unit.passages.isEmpty()) selectComprehension(modOf(a, unit.passages.size()));
  selectDialogue(a);
  selectPrep3Story(a);

  switch (f) {
    case ExamGradeFamily::thirdPreparatory:
      setSelectedRewriteItems(stringMapCopies(prepBlocks().getPrep3Rewrite(unit.unitNumber, a)));
      selectedBracketItems = stringMapCopies(prepBlocks().getPrep3Brackets(unit.unitNumber, a));
      break;
    case ExamGradeFamily::preparatoryPair:
      if (!unit.brackets.isEmpty())
        setSharedRewriteAndBrackets(
            stringMapCopies(cyclicWindow(unit.brackets, 1LL * a * sizes.brackets, sizes.brackets)));
      else
        setSharedRewriteAndBrackets(selectedRewriteItems());
      break;
    default: {
      const int count = sizes.brackets;
      if (!unit.brackets.isEmpty())
        selectedBracketItems = stringMapCopies(cyclicWindow(unit.brackets, 1LL * a * count, count));
      setSharedRewriteAndBrackets(selectedBracketItems);
      if (f == ExamGradeFamily::upperPrimary && !unit.reorderPool.isEmpty())
        selectedReorderItems = stringMapCopies(cyclicWindow(unit.reorderPool, 2LL * a, 2));
      break;
    }
  }

  const int punctuationCount = sizes.punctuation;
  const QList<Json> punctuation = punctuationListPool();
  if (!punctuation.isEmpty()) {
    selectedPunctuationItems.clear();
    for (const Json &item : cyclicWindow(punctuation, 1LL * a * punctuationCount, punctuationCount))
      selectedPunctuationItems << preparePunctuation(item);
  }
  if (!unit.writing.isEmpty()) selectParagraph(modOf(a, unit.writing.size()));
}

void EditableExamState::runModelVariantStep(const QString &letter) {
  ModelVariantSections v;
  v.modelLetter = modelLetter;
  v.gradeTermLine = gradeTermLine;
  v.mcqs = selectedMcqs;
  v.boxFill = selectedBoxFill;
  v.listeningQuestions = listeningQuestions;
  v.rewriteItems = selectedRewriteItems();
  v.bracketItems = selectedBracketItems;
  v.mrqs = selectedMrqs;
  v.gradeId = unit.gradeId;
  // The variant step reorders the rewrite and bracket questions on their own, so one shared
  // list stays shared only when neither was reordered.
  const bool keepShared = rewriteSharesBrackets_ && v.rewriteItems.size() < 4 && v.bracketItems.size() < 2;
  ExamModelBGenerator::transformToModelVariant(v, letter);
  modelLetter = v.modelLetter;
  gradeTermLine = v.gradeTermLine;
  selectedMcqs = v.mcqs;
  selectedBoxFill = v.boxFill;
  listeningQuestions = v.listeningQuestions;
  selectedBracketItems = v.bracketItems;
  if (!keepShared) setSelectedRewriteItems(v.rewriteItems);
  selectedMrqs = v.mrqs;
}
