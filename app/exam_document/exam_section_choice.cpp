// Choosing a listening group, box-fill text, passage, writing prompt, dialogue or prep3 story
// block by its position in the unit's pool.
#include <algorithm>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"

using namespace exam_items;

namespace {

qint64 clampIndex(qint64 index, qsizetype size) { return std::clamp<qint64>(index, 0, size - 1); }

Json listeningQuestion(const Json &element) {
  Json q{{"q", json::toStd(textOf(element, "q"))},
         {"ans", json::toStd(has(element, "ans") ? textOf(element, "ans") : QStringLiteral("True"))}};
  if (has(element, "part")) q["part"] = json::toStd(textOf(element, "part"));
  if (has(element, "is_true_false")) q["is_true_false"] = json::toStd(textOf(element, "is_true_false"));
  return q;
}

}  // namespace

void EditableExamState::selectListening(qint64 index) {
  if (unit.listening.isEmpty()) {
    selectedListeningIndex = 0;
    listeningScript.clear();
    listeningQuestions.clear();
    return;
  }
  const qint64 i = clampIndex(index, unit.listening.size());
  const Json &group = unit.listening.at(i);
  selectedListeningIndex = i;
  listeningScript = textOf(group, "material");
  QList<Json> questions;
  for (const Json &element : listOf(group, "questions")) questions << listeningQuestion(element);

  const QString &grade = unit.gradeId;
  if (grade == u"prep1" || grade == u"prep2") {
    // The preparatory papers ask three written answers, never true or false.
    QList<Json> firstThree;
    for (const Json &q : questions.mid(0, 3))
      firstThree << Json{{"q", q.at("q")}, {"ans", q.at("ans")}, {"is_true_false", "false"}};
    questions = firstThree;
  } else if (grade == u"p4" || grade == u"p5" || grade == u"p6") {
    for (Json &q : questions) {
      if (!q.contains("part")) q["part"] = "A";
      if (!q.contains("is_true_false")) q["is_true_false"] = "true";
    }
  }
  listeningQuestions = questions;
}

void EditableExamState::selectBoxFill(qint64 index) {
  if (unit.boxFill.isEmpty()) {
    selectedBoxFillIndex = 0;
    selectedBoxFill = Json{{"name", json::toStd(QStringLiteral(u"نموذج 1"))},
                           {"box", Json::array()},
                           {"text", ""},
                           {"answers", Json::array()}};
    return;
  }
  selectedBoxFillIndex = clampIndex(index, unit.boxFill.size());
  selectedBoxFill = prepareBoxFill(unit.boxFill.at(selectedBoxFillIndex), static_cast<int>(selectedBoxFillIndex));
}

void EditableExamState::selectComprehension(qint64 index) {
  if (unit.passages.isEmpty()) {
    selectedComprehensionIndex = 0;
    selectedComprehension =
        Json{{"title", "Reading Passage"}, {"passage", ""}, {"mcqs", Json::array()}, {"open", Json::array()}};
    return;
  }
  selectedComprehensionIndex = clampIndex(index, unit.passages.size());
  selectedComprehension =
      prepareComprehension(unit.passages.at(selectedComprehensionIndex), static_cast<int>(selectedComprehensionIndex));
}

void EditableExamState::selectParagraph(qint64 index) {
  if (unit.writing.isEmpty()) {
    selectedParagraphIndex = 0;
    selectedParagraph = Json{{"title", json::toStd(unit.unitTitleEn)}, {"guiding", Json::array()}, {"sample", ""}};
    return;
  }
  selectedParagraphIndex = clampIndex(index, unit.writing.size());
  selectedParagraph =
      prepareParagraph(unit.writing.at(selectedParagraphIndex), static_cast<int>(selectedParagraphIndex));
}

void EditableExamState::selectDialogue(qint64 index) {
  const QList<Json> dialogues = prepBlocks().getDialogues(unit.gradeId, unit.unitNumber);
  if (dialogues.isEmpty()) {
    selectedDialogueIndex = 0;
    selectedDialogue = Json{{"title", "Dialogue"}, {"text", ""}, {"answers", Json::array()}};
    return;
  }
  selectedDialogueIndex = clampIndex(index, dialogues.size());
  const Json &d = dialogues.at(selectedDialogueIndex);
  Json answers = Json::array();
  for (const Json &a : listOf(d, "answers")) answers.push_back(json::toStd(json::asText(a)));
  selectedDialogue = Json{{"title", json::toStd(has(d, "title") ? textOf(d, "title") : QStringLiteral("Dialogue"))},
                          {"text", json::toStd(textOf(d, "text"))},
                          {"answers", answers}};
}

void EditableExamState::selectPrep3Story(qint64 index) {
  if (unit.gradeId != u"prep3") return;
  // The index is kept as given; the bank clamps it to the blocks it has.
  selectedStoryIndex = index;
  const int blockIndex = static_cast<int>(std::clamp<qint64>(index, 0, 1 << 20));
  const Json block = prepBlocks().getPrep3Story(unit.unitNumber, blockIndex);
  selectedStory =
      Json{{"title", json::toStd(has(block, "title") ? textOf(block, "title")
                                                     : QStringLiteral("3. Story (The School Garden Project):"))},
           {"mcqs", toArray(listOf(block, "mcqs"))},
           {"open", toArray(listOf(block, "open"))}};
}
