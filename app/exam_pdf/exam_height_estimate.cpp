// The printed height of a block, estimated from its text lengths alone so pages can be
// planned without laying any text out. The sizes follow the block renderer's.
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "exam_pdf/exam_block_text_rules.h"
#include "exam_pdf/exam_page_fitter.h"
#include "platform/ecma_regex.h"

namespace {

// Characters per line at a scale: the width's characters at scale 1, kept within bounds.
int perLine(double widthChars, double scale, int low, int high) {
  return std::clamp(int(std::floor(widthChars / scale)), low, high);
}

int linesOf(qsizetype characters, int charactersPerLine) {
  return std::max(1, int(std::ceil(double(characters) / charactersPerLine)));
}

bool hasArabic(const QString &text) { return ExamPageFitter::_arabicRegex().match(text).hasMatch(); }

double titleHeight(const ExamQuestionBlock &block, double s, bool isJunior) {
  if (block.isContinuationBlock) return 18 * s;
  const int lines = linesOf(exam_block_rules::bareTitle(block.title).size(), perLine(70, s, 32, 95));
  return std::max(lines * 17.2 * s + 7, 25.0) + (isJunior ? 0 : 5);
}

double passageHeight(const ExamQuestionBlock &block, double ps, double pL) {
  const QString passage = block.passageOrDialogueText.value_or(QString()).trimmed();
  if (passage.isEmpty()) return 0;
  QStringList lines;
  for (const QString &line : passage.split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) lines.append(line.trimmed());

  if (exam_block_rules::bareTitle(block.title).toLower().contains(QStringLiteral("dialog"))) {
    const int cpl = perLine(88, ps, 40, 110);
    double h = 5;
    for (const QString &line : lines) h += ps * 16.4 * linesOf(line.size(), cpl) + 2.5 + pL;
    return h;
  }
  const bool isLong = passage.size() > exam_block_rules::longPassageLength;
  const bool boxFill = !block.wordBank.isEmpty();
  const double k = isLong ? 0.88 : 1;
  const int cpl = boxFill ? perLine(88, ps * k, 40, 125) : perLine(96, ps * k, 45, 130);
  int n = 0;
  for (const QString &line : lines) n += linesOf(line.size(), cpl);
  n = std::max(1, n);
  const double lineHeight = isLong ? ps * 13.5 + 1.8 + pL : boxFill ? ps * 16.2 + 3 + pL : ps * 16 + 2.4 + pL;
  return n * lineHeight + (boxFill ? 10 : isLong ? 11 : 14);
}

double optionsHeight(const QStringList &options, double s, double L) {
  const double B = std::clamp(16 * s + 1.5 + L, 12.5, 24.0);
  bool listed = false, paired = false;
  qsizetype total = 0;
  for (const QString &option : options) {
    const qsizetype length = option.trimmed().size();
    total += length;
    listed = listed || hasArabic(option) || length > 48;
    paired = paired || length > 26;
  }
  double h = 2;
  if (listed) {
    const int cpl = perLine(106, s, 50, 140);
    for (const QString &option : options) h += linesOf(option.trimmed().size(), cpl) * B + 2;
  } else if (paired || total > 95) {
    const int rows = int(options.size() + 1) / 2;
    h += rows * B + (rows - 1) * 2.5;
  } else {
    h += B;
  }
  return h;
}

double itemsHeight(const ExamQuestionBlock &block, double s, double L) {
  if (block.items.isEmpty()) return 0;
  const bool flaggedItems = exam_block_rules::hasTrueFalseItems(block);
  const bool trueFalseBlock = exam_block_rules::isTrueFalseBlock(block);
  const bool besideLongPassage =
      block.passageOrDialogueText && block.passageOrDialogueText->size() > exam_block_rules::longPassageLength;
  double h = 3;
  for (const ExamSubItem &item : block.items) {
    if (item.sectionHeader && !item.sectionHeader->isEmpty()) h += besideLongPassage ? 15 * s + 4 : s * 16.2 + 5.5;
    const bool hint = exam_block_rules::bracketHint(item).has_value();
    const bool trueFalse = exam_block_rules::itemIsTrueFalse(item, flaggedItems, trueFalseBlock);
    const int cpl = hint || trueFalse ? perLine(86, s, 45, 130) : perLine(104, s, 45, 130);
    int n = 0;
    for (const QString &line : item.text.trimmed().split(QLatin1Char('\n')))
      n += std::max(1, int(std::ceil(double(line.trimmed().size() + 2) / cpl)));
    n = std::max(1, n);
    const double u = std::clamp(s * 16.2 + 1.5 + L, 12.5, 25.0);
    h += std::max(trueFalse ? 21.0 : 0.0, n * u);
    if (!item.options.isEmpty() && !trueFalse) h += optionsHeight(item.options, s, L);
    const bool answerLine = hint || (item.hasAnswerLine && !exam_block_rules::hasBlank(item.text));
    if (item.options.isEmpty() && !trueFalse && answerLine) h += std::clamp(14.5 * s + 1, 12.0, 18.0);
    h += 3;
  }
  return h;
}

double writingHeight(const ExamQuestionBlock &block, double s, double L) {
  if (block.writingLinesCount <= 0) return 0;
  double h = 4;
  const QString hint = block.writingTopicHint.value_or(QString()).trimmed();
  if (!hint.isEmpty()) {
    const int cpl = perLine(76, s, 30, 100);
    int n = 0;
    for (const QString &line : hint.split(QLatin1Char('\n'))) n += linesOf(line.trimmed().size(), cpl);
    h += n * (s * 16.5 + 1.5) + 12;
  }
  return h + block.writingLinesCount * (std::clamp(L * 2.5 + 22, 12.0, 36.0) + 2);
}

}  // namespace

const QRegularExpression &ExamPageFitter::_arabicRegex() {
  static const QRegularExpression arabic = text::ecmaRegex(
      QStringLiteral("[\\u0600-\\u06FF\\u0750-\\u077F\\u08A0-\\u08FF\\uFB50-\\uFDFF\\uFE70-\\uFEFF]"));
  return arabic;
}

double ExamPageFitter::estimateQuestionHeight(const ExamQuestionBlock &block, double fontScale, double lineDelta,
                                              bool isJunior) {
  const double s = std::clamp(fontScale + block.fontScaleDelta, 0.4, 3.5);
  const double ps = std::clamp(s + block.passageFontScaleDelta, 0.4, 3.5);
  const double L = block.lineSpacingDelta + lineDelta;
  const double pL = std::clamp(block.passageLineSpacingDelta + L, -2.0, 25.0);

  double h = titleHeight(block, s, isJunior);
  if (!block.wordBank.isEmpty())
    h += linesOf(block.wordBank.join(QStringLiteral("    •    ")).size(), perLine(72, s, 30, 95)) * 17.2 * s + 14;
  h += passageHeight(block, ps, pL);
  h += itemsHeight(block, s, L);
  h += writingHeight(block, s, L);
  h += isJunior ? 14 : 5;
  if (block.offsetY > 0) h += block.offsetY;
  return h * 1.02;
}

ScaledBlockHeightEstimate ExamPageFitter::scaledHeightEstimate() {
  return [](const ExamQuestionBlock &block, double fontScale, double lineDelta) {
    return estimateQuestionHeight(block, fontScale, lineDelta);
  };
}
