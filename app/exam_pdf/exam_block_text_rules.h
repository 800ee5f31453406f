// Text rules that both the block renderer and the height estimate read off a block, so the
// drawn block and its estimate always agree on what a title, a hint or a true/false item is.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "exam_document/exam_question_block.h"

namespace exam_block_rules {

// A passage longer than this prints in the small, justified style.
inline constexpr int longPassageLength = 450;

// The block scale is the page's font scale plus the block's own change, kept in these bounds;
// the passage scale adds the passage's change to it within the same bounds.
inline constexpr double smallestBlockScale = 0.4;
inline constexpr double largestBlockScale = 3.5;
double blockScale(double pageScale, double blockDelta);

// How an item's options are laid out. One rule, read by the drawing and by the height
// estimate, so a page planned from the estimate holds what is drawn on it.
enum class OptionLayout { oneRow, twoPerRow, onePerLine };
// An option longer than this (trimmed), or one in Arabic, prints on a line of its own.
inline constexpr int onePerLineOptionLength = 48;
// An option longer than this, or options longer than the total together, print two per row.
inline constexpr int twoPerRowOptionLength = 21;
inline constexpr int twoPerRowOptionsTotal = 78;
OptionLayout optionLayout(const QStringList &options, bool forcedTwoPerRow);
// The item opens a new section with a heading of its own.
bool startsSection(const ExamSubItem &item);
// For each item: whether its section forces it into rows of two options, so the choices of
// one section line up alike when enough of them are long.
QList<bool> forcedTwoPerRow(const QList<ExamSubItem> &items);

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
