// Changing one section on its own: bank picks, next choices, one-slot swaps, whole-question
// re-rolls and the preparatory set book. Every step walks the pools in bank order, so the same
// state and call always give the same result.
#include <optional>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"

using namespace exam_items;

namespace {

bool slotWithin(qint64 index, qsizetype size) { return index >= 0 && index < size; }

qint64 nextPosition(qint64 current, qsizetype size) { return (((current + 1) % size) + size) % size; }

// The pool item for one slot: the first one no slot shows yet; when every item is taken, the
// one after the slot's own item (pool item 0 when the slot's item is not in the pool), even if
// another slot shows it.
std::optional<qsizetype> swapPick(const QList<Json> &slotItems, qsizetype slot, const QList<Json> &pool,
                                  const char *key) {
  if (!slotWithin(slot, slotItems.size()) || pool.isEmpty()) return std::nullopt;
  const QString current = textOf(slotItems.at(slot), key);
  QStringList taken;
  for (const Json &s : slotItems) taken << textOf(s, key);
  for (qsizetype i = 0; i < pool.size(); ++i) {
    const QString k = textOf(pool.at(i), key);
    if (k != current && !taken.contains(k)) return i;
  }
  qsizetype p = -1;
  for (qsizetype i = 0; i < pool.size() && p < 0; ++i) {
    if (textOf(pool.at(i), key) == current) p = i;
  }
  return (p + 1) % pool.size();
}

const QString kDreamTeam = QStringLiteral("The Dream Team");
const QString kMagicClassroom = QStringLiteral("The Magic Classroom");
const QString kLittleInventor = QStringLiteral("The Little Inventor");
const QString kHiddenIsland = QStringLiteral("The Adventure of the Hidden Island");

}  // namespace

QList<Json> EditableExamState::prep3OrBracketPool(bool rewrite) const {
  if (unit.gradeId != u"prep3") return unit.brackets;
  return rewrite ? prepBlocks().getAllPrep3Rewrite(unit.unitNumber) : prepBlocks().getAllPrep3Brackets(unit.unitNumber);
}

void EditableExamState::selectMcqFromBank(qint64 slot, qint64 poolIndex) {
  if (!slotWithin(slot, selectedMcqs.size()) || !slotWithin(poolIndex, unit.mcqs.size())) return;
  selectedMcqs[slot] = prepareMcq(unit.mcqs.at(poolIndex), slot);
}

// The bank is the pool the list swaps from, so a punctuation question never picks a story item.
void EditableExamState::selectPunctuationFromBank(qint64 slot, qint64 poolIndex) {
  const QList<Json> pool = punctuationListPool();
  if (!slotWithin(slot, selectedPunctuationItems.size()) || !slotWithin(poolIndex, pool.size())) return;
  selectedPunctuationItems[slot] = preparePunctuation(pool.at(poolIndex));
}

void EditableExamState::selectBracketFromBank(qint64 slot, qint64 poolIndex) {
  const QList<Json> pool = prep3OrBracketPool(false);
  if (!slotWithin(slot, selectedBracketItems.size()) || !slotWithin(poolIndex, pool.size())) return;
  selectedBracketItems[slot] = stringMapCopy(pool.at(poolIndex));
}

void EditableExamState::swapListening() {
  if (!unit.listening.isEmpty()) selectListening(nextPosition(selectedListeningIndex, unit.listening.size()));
}

void EditableExamState::swapBoxFill() {
  if (!unit.boxFill.isEmpty()) selectBoxFill(nextPosition(selectedBoxFillIndex, unit.boxFill.size()));
}

void EditableExamState::swapComprehension() {
  if (!unit.passages.isEmpty()) selectComprehension(nextPosition(selectedComprehensionIndex, unit.passages.size()));
}

void EditableExamState::swapDialogue() {
  const qsizetype n = prepBlocks().getDialogues(unit.gradeId, unit.unitNumber).size();
  if (n > 0) selectDialogue(nextPosition(selectedDialogueIndex, n));
}

// The prep3 paper alternates between its two story blocks.
void EditableExamState::swapPrep3Story() { selectPrep3Story(nextPosition(selectedStoryIndex, 2)); }

void EditableExamState::nextPrompt() {
  if (!unit.writing.isEmpty()) selectParagraph(nextPosition(selectedParagraphIndex, unit.writing.size()));
}

void EditableExamState::swapMcq(qint64 slot) {
  if (auto pick = swapPick(selectedMcqs, slot, unit.mcqs, "q"))
    selectedMcqs[slot] = prepareMcq(unit.mcqs.at(*pick), slot + 1);
}

void EditableExamState::swapMrq(qint64 slot) {
  if (auto pick = swapPick(selectedMrqs, slot, unit.mrqPool, "q"))
    selectedMrqs[slot] = prepareMrq(unit.mrqPool.at(*pick));
}

void EditableExamState::swapPunctuation(qint64 slot) {
  const QList<Json> pool = punctuationListPool();
  if (auto pick = swapPick(selectedPunctuationItems, slot, pool, "raw"))
    selectedPunctuationItems[slot] = preparePunctuation(pool.at(*pick));
}

void EditableExamState::swapBracket(qint64 slot) {
  const QList<Json> pool = prep3OrBracketPool(false);
  if (auto pick = swapPick(selectedBracketItems, slot, pool, "raw"))
    selectedBracketItems[slot] = stringMapCopy(pool.at(*pick));
}

void EditableExamState::swapRewrite(qint64 slot) {
  const QList<Json> pool = prep3OrBracketPool(true);
  QList<Json> &items = selectedRewriteItems();
  if (auto pick = swapPick(items, slot, pool, "raw")) items[slot] = stringMapCopy(pool.at(*pick));
}

void EditableExamState::swapReorder(qint64 slot) {
  if (auto pick = swapPick(selectedReorderItems, slot, unit.reorderPool, "raw"))
    selectedReorderItems[slot] = stringMapCopy(unit.reorderPool.at(*pick));
}

void EditableExamState::swapTranslation(qint64 slot) {
  if (!slotWithin(slot, selectedTranslations.size())) return;
  auto directionOf = [](const Json &item) {
    return has(item, "direction") ? textOf(item, "direction") : QStringLiteral("en_to_ar");
  };
  const QString direction = directionOf(selectedTranslations.at(slot));
  // Only a sentence of the slot's own direction may take its place: one of the other language
  // would print under the slot's heading ("Translate into Arabic" over an Arabic sentence). A
  // pool without one leaves the slot as it is.
  QList<Json> pool;
  for (const Json &item : unit.translationPool) {
    if (directionOf(item) == direction) pool << item;
  }
  if (auto pick = swapPick(selectedTranslations, slot, pool, "text")) {
    Json copy = stringMapCopy(pool.at(*pick));
    copy["direction"] = json::toStd(direction);
    selectedTranslations[slot] = copy;
  }
}

void EditableExamState::swapAll(void (EditableExamState::*swap)(qint64), const QList<Json> &list) {
  // The list may change length under the swap; the bound is read again each time.
  for (qint64 i = 0; i < list.size(); ++i) (this->*swap)(i);
}

void EditableExamState::reroll(ExamSelection selection) {
  using S = EditableExamState;
  switch (selection) {
    case ExamSelection::listening:
      swapListening();
      break;
    case ExamSelection::mcqs:
      swapAll(&S::swapMcq, selectedMcqs);
      break;
    case ExamSelection::mrqs:
      swapAll(&S::swapMrq, selectedMrqs);
      break;
    case ExamSelection::boxFill:
      swapBoxFill();
      break;
    case ExamSelection::comprehension:
      swapComprehension();
      break;
    case ExamSelection::brackets:
      swapAll(&S::swapBracket, selectedBracketItems);
      break;
    case ExamSelection::rewrite:
      swapAll(&S::swapRewrite, selectedRewriteItems());
      break;
    case ExamSelection::reorder:
      swapAll(&S::swapReorder, selectedReorderItems);
      break;
    case ExamSelection::punctuation:
      swapAll(&S::swapPunctuation, selectedPunctuationItems);
      break;
    case ExamSelection::translations:
      swapAll(&S::swapTranslation, selectedTranslations);
      break;
    case ExamSelection::dialogue:
      swapDialogue();
      break;
    case ExamSelection::prep3Story:
      swapPrep3Story();
      break;
    case ExamSelection::paragraph:
      nextPrompt();
      break;
  }
}

void EditableExamState::swapEntireQuestionSection(int n) {
  const ExamSectionPlan plan = sectionPlan();
  if (const PlannedEditorSection *section = plan.editorSection(n))
    for (ExamSelection selection : section->rerolls) reroll(selection);
}

void EditableExamState::randomizeAllQuestions() {
  using Sel = ExamSelection;
  for (Sel s : {Sel::listening, Sel::mcqs, Sel::mrqs, Sel::boxFill, Sel::comprehension, Sel::brackets}) reroll(s);
  // One list shared by the rewrite and bracket questions is re-rolled once.
  if (!rewriteSharesBracketList()) reroll(Sel::rewrite);
  for (Sel s : {Sel::reorder, Sel::punctuation, Sel::translations, Sel::dialogue, Sel::prep3Story, Sel::paragraph})
    reroll(s);
}

QString EditableExamState::assignedStoryName() const {
  const QString &g = unit.gradeId;
  if (g == u"sec1") return QStringLiteral("The Old Man and the Sea");
  if (g == u"sec2_gen") return QStringLiteral("Around the World in 80 Days");
  if (g == u"sec2" || g == u"sec2_bac") return QStringLiteral("The Lost World");
  if (g == u"sec3") return QStringLiteral("The Count of Monte Cristo");
  if (g == u"prep3") return QStringLiteral("The School Garden Project");
  if (g == u"prep1") {
    const QString &title = question(5).title;
    if (title.contains(kDreamTeam)) return kDreamTeam;
    if (title.contains(kMagicClassroom)) return kMagicClassroom;
    return preparatorySetBook(unit.gradeId, unit.unitNumber);
  }
  if (g == u"prep2") {
    const QString &title = question(5).title;
    if (title.contains(kLittleInventor)) return kLittleInventor;
    if (title.contains(kHiddenIsland)) return kHiddenIsland;
    return preparatorySetBook(unit.gradeId, unit.unitNumber);
  }
  return {};
}

void EditableExamState::switchAssignedStory(const QString &name) {
  if (unit.gradeId != u"prep1" && unit.gradeId != u"prep2") return;
  question(5).title = QStringLiteral("5. Story (") + name + QStringLiteral("):");
  QList<ModernUnitData> units;
  if (unitsForGrade_.value) {
    units = unitsForGrade_.value(unit.gradeId);
  } else {
    for (const UnitRef &u : ComprehensiveCurriculumBank::getUnitsForGrade(unit.gradeId)) units << *u;
  }
  QList<Json> gathered;
  for (const ModernUnitData &u : units) {
    for (const Json &item : u.punctuation) {
      if (textOf(item, "raw").contains(name)) gathered << item;
    }
  }
  if (gathered.isEmpty()) return;
  const qint64 m = gathered.size();
  const qint64 b = ((unit.unitNumber - 1) % 3 + 3) % 3;
  selectedPunctuationItems.clear();
  for (qint64 i = 0; i < 3; ++i) selectedPunctuationItems << preparePunctuation(gathered.at((3 * b + i) % m));
}
