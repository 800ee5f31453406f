// Text rules that both the block renderer and the height estimate read off a block, so the
// drawn block and its estimate always agree on what a title, a hint or a true/false item is.
#pragma once
#include <QString>
#include <optional>

#include "exam_document/exam_question_block.h"

namespace exam_block_rules {

// A passage longer than this prints in the small, justified style.
inline constexpr int longPassageLength = 450;

// The title without the number the exam model may have written in front of it ("4. ", "2) ").
QString bareTitle(const QString &title);

// The title names a true/false question, in English or in the Arabic title.
bool isTrueFalseBlock(const ExamQuestionBlock &block);
bool hasTrueFalseItems(const ExamQuestionBlock &block);
// Once any item of a block is flagged, the flags alone decide; otherwise the title decides.
bool itemIsTrueFalse(const ExamSubItem &item, bool blockHasTrueFalseItems, bool trueFalseBlock);

// A dotted or underscored gap the student writes into.
bool hasBlank(const QString &prompt);

// The bracketed note ending a rewrite or answer-line prompt, "(Use: taller)", printed on its own
// at the row's end as "( Use: taller )"; `before` is the trimmed prompt in front of it.
struct BracketHint {
  QString hint;
  QString before;
};
std::optional<BracketHint> bracketHint(const ExamSubItem &item);

}  // namespace exam_block_rules
