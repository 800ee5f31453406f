// The printed height of a block, estimated from its text lengths alone so pages can be
// planned without laying any text out. The sizes follow the block renderer's, and where the
// drawing chooses a layout (the options' rows) the estimate asks the same rule.
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "exam_pdf/exam_block_text_rules.h"
#include "exam_pdf/exam_page_fitter.h"
#include "platform/core/ecma_regex.h"

namespace {

// Characters per line at a scale: the width's characters at scale 1, kept within bounds.
int perLine(double widthChars, double scale, int low, int high) {
  return std::clamp(int(std::floor(widthChars / scale)), low, high);
}

int linesOf(qsizetype characters, int charactersPerLine) {
  return std::max(1, int(std::ceil(double(characters) / charactersPerLine)));
}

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

// The options as the drawing lays them out: one row, rows of two, or a line (or more) each.
double optionsHeight(const QStringList &options, bool forcedTwoPerRow, double s, double L) {
  using exam_block_rules::OptionLayout;
  const double B = std::clamp(16 * s + 1.5 + L, 12.5, 24.0);
  double h = 2;
  switch (exam_block_rules::optionLayout(options, forcedTwoPerRow)) {
    case OptionLayout::onePerLine: {
      const int cpl = perLine(106, s, 50, 140);
      for (const QString &option : options) h += linesOf(option.trimmed().size(), cpl) * B + 2;
      break;
    }
    case OptionLayout::twoPerRow: {
      // A cell is half the row: a long option wraps in it, and its row is as tall as the
      // taller of its two options.
      const int cpl = perLine(50, s, 24, 70);
      const int rows = int(options.size() + 1) / 2;
      for (int row = 0; row < rows; ++row) {
        int lines = linesOf(options[2 * row].trimmed().size(), cpl);
        if (2 * row + 1 < options.size()) lines = std::max(lines, linesOf(options[2 * row + 1].trimmed().size(), cpl));
        h += lines * B;
      }
      h += (rows - 1) * 2.5;
      break;
    }
    case OptionLayout::oneRow:
      h += B;
      break;
  }
  return h;
}

double itemsHeight(const ExamQuestionBlock &block, double s, double L) {
  if (block.items.isEmpty()) return 0;
  const QList<bool> forced = exam_block_rules::forcedTwoPerRow(block.items);
  const bool flaggedItems = exam_block_rules::hasTrueFalseItems(block);
  const bool trueFalseBlock = exam_block_rules::isTrueFalseBlock(block);
  const bool besideLongPassage =
      block.passageOrDialogueText && block.passageOrDialogueText->size() > exam_block_rules::longPassageLength;
  double h = 3;
  for (qsizetype i = 0; i < block.items.size(); ++i) {
    const ExamSubItem &item = block.items[i];
    if (exam_block_rules::startsSection(item)) h += besideLongPassage ? 15 * s + 4 : s * 16.2 + 5.5;
    const bool hint = exam_block_rules::bracketHint(item).has_value();
    const bool trueFalse = exam_block_rules::itemIsTrueFalse(item, flaggedItems, trueFalseBlock);
    const int cpl = hint || trueFalse ? perLine(86, s, 45, 130) : perLine(104, s, 45, 130);
    int n = 0;
    for (const QString &line : item.text.trimmed().split(QLatin1Char('\n')))
      n += std::max(1, int(std::ceil(double(line.trimmed().size() + 2) / cpl)));
    n = std::max(1, n);
    const double u = std::clamp(s * 16.2 + 1.5 + L, 12.5, 25.0);
    h += std::max(trueFalse ? 21.0 : 0.0, n * u);
    if (!item.options.isEmpty() && !trueFalse) h += optionsHeight(item.options, forced[i], s, L);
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

const QRegularExpression &ExamPageFitter::arabicRegex() {
  static const QRegularExpression arabic =
      text::ecmaRegex(QStringLiteral("[\\u0600-\\u06FF\\u0750-\\u077F\\u08A0-\\u08FF\\uFB50-\\uFDFF\\uFE70-\\uFEFF]"));
  return arabic;
}

double ExamPageFitter::estimateQuestionHeight(const ExamQuestionBlock &block, double fontScale, double lineDelta,
                                              bool isJunior) {
  const double s = exam_block_rules::blockScale(fontScale, block.fontScaleDelta);
  const double ps = exam_block_rules::blockScale(s, block.passageFontScaleDelta);
  const double L = block.lineSpacingDelta + lineDelta;
  const double pL = std::clamp(block.passageLineSpacingDelta + L, exam_fit::smallestLineSpacingDelta,
                               exam_fit::largestLineSpacingDelta);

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
