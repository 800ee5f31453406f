/*
 * Turns questions and tasks of the curriculum banks into items and blocks of a free exam. The
 * multiple-choice paths share itemFromMcq, so a question looks the same added singly or with
 * others. addSingleMcq changes the project it is given, while the other functions only return what
 * they build and leave adding it to the caller.
 */
#include "free_exam/free_exam_bank_items.h"

namespace free_exam_bank {

FreeExamSubItem itemFromMcq(const BankMcq &mcq) {
  FreeExamSubItem item;
  item.prompt = mcq.q;
  for (const char *label : {"A", "B", "C", "D"}) {
    const QString option = mcq.option(QString::fromLatin1(label));
    if (!option.isEmpty()) item.options << option;
  }
  // The answer is kept as its text, not as a letter, so dropping an empty option "B" above cannot
  // shift it to another option.
  item.correctAnswer = mcq.answerText;
  return item;
}

void addSingleMcq(FreeExamProject &project, const BankMcq &mcq) {
  // Searches from the end: in a project of mcq, boxFill, mcq, boxFill, the question joins the
  // block at index 2. Its marks rise by one from whatever they were, so 5 becomes 6.
  for (qsizetype i = project.blocks.size() - 1; i >= 0; --i) {
    if (project.blocks[i].type != FreeQuestionType::mcq) continue;
    project.blocks[i].items.append(itemFromMcq(mcq));
    project.blocks[i].marks += 1;
    return;
  }
  FreeExamBlock block;
  block.id = free_exam_ids::next(QStringLiteral("mcq_"));
  block.type = FreeQuestionType::mcq;
  block.marks = 1;
  block.title = FreeQuestionTypeX::defaultTitle(FreeQuestionType::mcq);
  block.items = {itemFromMcq(mcq)};
  project.blocks.append(block);
}

FreeExamBlock firstMcqsBlock(const BankUnit &unit) {
  FreeExamBlock block;
  block.id = free_exam_ids::next(QStringLiteral("bank_mcq_"));
  block.type = FreeQuestionType::mcq;
  block.title = FreeQuestionTypeX::defaultTitle(FreeQuestionType::mcq);
  block.instructionAr = QStringLiteral(u"من بنك ") + unit.cleanEnglishUnitHeader();
  // mid stops at the end of a shorter list, so three questions give three items and 3 marks.
  for (const BankMcq &mcq : unit.mcqs.mid(0, 5)) block.items.append(itemFromMcq(mcq));
  block.marks = block.items.size();
  return block;
}

FreeExamBlock paragraphBlock(const BankTerminologyFindReplace &task) {
  FreeExamBlock block;
  block.id = free_exam_ids::next(QStringLiteral("bank_fr_"));
  block.type = FreeQuestionType::boxFill;
  block.title = FreeQuestionTypeX::defaultTitle(FreeQuestionType::boxFill);
  // One mark for each correction, or 4 when the task has no answer key.
  block.marks = task.answerKey.isEmpty() ? 4 : task.answerKey.size();
  block.instructionAr = task.instruction.isEmpty() ? QStringLiteral(u"اقرأ الفقرة وصحح الكلمات غير الدقيقة من الصندوق")
                                                   : task.instruction;
  block.wordBank = task.wordBank;
  block.bodyText = task.paragraph;
  block.modelAnswerNote = task.correctedParagraph;
  for (const QMap<QString, QString> &entry : task.answerKey) {
    const QString wrong = entry.value(QStringLiteral("inaccurate_word"));
    // "cell" with the replacement "tissue" gives "cell -> tissue", followed by the reason in
    // brackets if there is one.
    QString answer = wrong + QStringLiteral(" -> ") + entry.value(QStringLiteral("replacement"));
    const QString reason = entry.value(QStringLiteral("arabic_reason"));
    if (!reason.isEmpty()) answer += QStringLiteral(" (") + reason + QStringLiteral(")");
    // The values follow the order in which FreeExamSubItem declares its fields, so reordering
    // those would put the texts elsewhere.
    block.items.append({wrong, {}, answer, {}});
  }
  return block;
}

}  // namespace free_exam_bank
