#include "exam_pdf/exam_block_text_rules.h"

#include <algorithm>

#include "platform/core/ecma_regex.h"
#include "platform/pdf/arabic_script.h"

namespace exam_block_rules {

namespace {

bool longerThanOneRow(const QStringList &options) {
  qsizetype total = 0;
  for (const QString &option : options) {
    const qsizetype length = option.trimmed().size();
    if (length > twoPerRowOptionLength) return true;
    total += length;
  }
  return total > twoPerRowOptionsTotal;
}

bool needsOwnLines(const QStringList &options) {
  return std::any_of(options.begin(), options.end(), [](const QString &option) {
    return option.trimmed().size() > onePerLineOptionLength || pdf::containsArabicScript(option);
  });
}

// Four short Latin options that could share one row with those of the other items.
bool isCandidate(const ExamSubItem &item) { return item.options.size() == 4 && !needsOwnLines(item.options); }

// Within one section: when at least two candidates exist and two in five of them are long,
// all of them print two per row.
void forceSection(const QList<ExamSubItem> &items, qsizetype from, qsizetype to, QList<bool> &forced) {
  int candidates = 0, longOnes = 0;
  for (qsizetype i = from; i < to; ++i) {
    if (!isCandidate(items[i])) continue;
    ++candidates;
    if (longerThanOneRow(items[i].options)) ++longOnes;
  }
  if (candidates < 2 || double(longOnes) / candidates < 0.4) return;
  for (qsizetype i = from; i < to; ++i)
    if (isCandidate(items[i])) forced[i] = true;
}

}  // namespace

bool startsSection(const ExamSubItem &item) { return item.sectionHeader && !item.sectionHeader->isEmpty(); }

double blockScale(double pageScale, double blockDelta) {
  return std::clamp(pageScale + blockDelta, smallestBlockScale, largestBlockScale);
}

OptionLayout optionLayout(const QStringList &options, bool forcedTwoPerRow) {
  if (needsOwnLines(options)) return OptionLayout::onePerLine;
  if (forcedTwoPerRow || longerThanOneRow(options)) return OptionLayout::twoPerRow;
  return OptionLayout::oneRow;
}

QList<bool> forcedTwoPerRow(const QList<ExamSubItem> &items) {
  QList<bool> forced(items.size(), false);
  qsizetype sectionStart = 0;
  for (qsizetype i = 1; i <= items.size(); ++i) {
    if (i < items.size() && !startsSection(items[i])) continue;
    forceSection(items, sectionStart, i, forced);
    sectionStart = i;
  }
  return forced;
}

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
         lower.contains(QStringLiteral("(t)")) || block.arabicTitle.contains(QStringLiteral(u"صح أو خطأ"));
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
