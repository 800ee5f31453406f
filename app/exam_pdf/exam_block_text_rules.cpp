#include "exam_pdf/exam_block_text_rules.h"

#include "platform/ecma_regex.h"

namespace exam_block_rules {

QString bareTitle(const QString &title) {
  static const QRegularExpression leadingNumber = text::ecmaRegex(QStringLiteral(R"(^\d+[\.\)]\s*)"));
  QString bare = title;
  const QRegularExpressionMatch m = leadingNumber.match(bare);
  if (m.hasMatch()) bare.remove(0, m.capturedLength());
  return bare;
}

bool isTrueFalseBlock(const ExamQuestionBlock &block) {
  const QString lower = block.title.toLower();
  return lower.contains(QStringLiteral("true")) || lower.contains(QStringLiteral("t/f")) ||
         lower.contains(QStringLiteral("(t)")) || block.subtitle.contains(QStringLiteral(u"صح أو خطأ"));
}

bool hasTrueFalseItems(const ExamQuestionBlock &block) {
  for (const ExamSubItem &item : block.items)
    if (item.isTrueFalse) return true;
  return false;
}

bool itemIsTrueFalse(const ExamSubItem &item, bool blockHasTrueFalseItems, bool trueFalseBlock) {
  return blockHasTrueFalseItems ? item.isTrueFalse : item.isTrueFalse || trueFalseBlock;
}

bool hasBlank(const QString &prompt) {
  static const QRegularExpression blank = text::ecmaRegex(QStringLiteral(R"((?:\.{4,}|_{3,}|\u2026{2,}))"));
  return blank.match(prompt).hasMatch();
}

std::optional<BracketHint> bracketHint(const ExamSubItem &item) {
  static const QRegularExpression note =
      text::ecmaRegex(QStringLiteral(R"(\(\s*(?:Rewrite:\s*)?([^)]+)\)\s*[\.\?]?\s*$)"));
  const QString prompt = item.text.trimmed();
  if (prompt.contains(QStringLiteral("...."))) return std::nullopt;
  if (!item.hasAnswerLine && !prompt.toLower().contains(QStringLiteral("rewrite:"))) return std::nullopt;
  const QRegularExpressionMatch m = note.match(prompt);
  if (!m.hasMatch()) return std::nullopt;
  return BracketHint{QStringLiteral("( ") + m.captured(1).trimmed() + QStringLiteral(" )"),
                     prompt.left(m.capturedStart()).trimmed()};
}

}  // namespace exam_block_rules
