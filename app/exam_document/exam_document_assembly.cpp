// Turns the exam being edited into its printable document: the grade's form gives the blocks,
// the layout places them on pages, and the header, listening script and answer key join them.
#include <algorithm>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_header_assembly.h"

namespace {

bool hasListening(const QString &gradeId) {
  return gradeId == u"p4" || gradeId == u"p5" || gradeId == u"p6" || gradeId == u"prep1" || gradeId == u"prep2";
}

}  // namespace

QList<ExamBlockItem> EditableExamState::examFormBlocks() const { return sectionPlan().blocks(*this); }

ExamDocumentContent EditableExamState::toExamDocumentContent(bool isModelB,
                                                             const std::optional<QString> &overrideModelLetter) {
  ExamPageLayout &layout = layoutForChange();
  layout.lastGeneratedBlocks = examFormBlocks();
  const QList<ExamPageBlocks> pages = layout.redistribute();

  int highest = 1;
  for (const ExamPageBlocks &page : pages) highest = std::max(highest, page.page);
  // A manual page count can add empty pages but never hides one that holds blocks.
  const int pageCount = std::max(highest, layout.manualPageCount.value_or(0));
  auto blocksOf = [&pages](int number) {
    for (const ExamPageBlocks &page : pages)
      if (page.page == number) return page.blocks;
    return QList<ExamQuestionBlock>();
  };

  ExamDocumentContent content;
  content.header = assembleExamHeader(*this, isModelB, overrideModelLetter);
  content.page1Blocks = blocksOf(1);
  content.page2Blocks = blocksOf(2);
  for (int page = 3; page <= pageCount; ++page) content.extraPages << blocksOf(page);
  content.modelAnswerText = generateModelAnswerText();
  if (!isAdvancedLevel && hasListening(unit.gradeId) && !listeningScript.trimmed().isEmpty())
    content.listeningScript = listeningScript.trimmed();
  content.fontScale = fontScale;
  content.pageCount = pageCount;
  return content;
}

ExamQuestionBlock EditableExamState::buildBlock(const QString &key, int marks, int number, const QString &title,
                                                const ExamBlockContent &content) const {
  const QuestionLayoutAdjustment adjustment = getAdjustmentForBlock(key);
  ExamQuestionBlock block;
  block.number = number;
  block.title = title;
  block.marks = marks;
  block.wordBank = content.wordBank;
  block.passageOrDialogueText = content.passageOrDialogueText;
  block.items = content.items;
  block.writingLinesCount = content.writingLinesCount;
  block.writingTopicHint = content.writingTopicHint;
  block.blankAnswers = content.blankAnswers;
  block.offsetY = adjustment.offsetY;
  block.offsetX = adjustment.offsetX;
  block.fontScaleDelta = adjustment.fontScaleDelta;
  block.lineSpacingDelta = adjustment.lineSpacingDelta + globalLineSpacingDelta;
  block.passageFontScaleDelta = adjustment.passageFontScaleDelta;
  block.passageLineSpacingDelta = adjustment.passageLineSpacingDelta;
  block.isContinuationBlock = content.isContinuationBlock;
  return block;
}
