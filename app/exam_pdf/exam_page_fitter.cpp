// Fitting one page: writing lines, the gap between blocks and the line spacing give way, in
// that order, until the page's estimated height fits; a page with room to spare spreads out.
#include "exam_pdf/exam_page_fitter.h"

#include <algorithm>
#include <cmath>

#include "exam_document/exam_document_content.h"

namespace {

// The knobs one fit turns; a dense page starts tighter.
struct FitSettings {
  double fontScale = 1;
  double lineDelta = 0;
  int reduction = 0;
  int minimumLines = 4;
  int extraLines = 0;
  int ceiling = 11;
  double gap = 6;
};

// The block as the plan draws it: writing lines changed by the settings and its layout
// values kept within what the renderer accepts.
ExamQuestionBlock adjusted(const ExamQuestionBlock &block, const FitSettings &settings) {
  ExamQuestionBlock copy = block;
  using namespace exam_fit;
  copy.offsetY = std::clamp(block.offsetY, -largestVerticalOffset, largestVerticalOffset);
  copy.offsetX = std::clamp(block.offsetX, -largestHorizontalOffset, largestHorizontalOffset);
  copy.fontScaleDelta = std::clamp(block.fontScaleDelta, smallestScaleDelta, largestScaleDelta);
  copy.passageFontScaleDelta = std::clamp(block.passageFontScaleDelta, smallestScaleDelta, largestScaleDelta);
  copy.arabicTitle.clear();
  const int lines = block.writingLinesCount;
  if (settings.reduction > 0 && lines > settings.minimumLines)
    copy.writingLinesCount = std::max(settings.minimumLines, lines - settings.reduction);
  else if (settings.extraLines > 0 && lines > 0)
    copy.writingLinesCount = std::min(settings.ceiling, lines + settings.extraLines);
  return copy;
}

bool linesChange(const ExamQuestionBlock &block, const FitSettings &settings) {
  const int lines = block.writingLinesCount;
  return (settings.reduction > 0 && lines > settings.minimumLines) || (settings.extraLines > 0 && lines > 0);
}

double pageTotal(const QList<ExamQuestionBlock> &blocks, const FitSettings &settings, bool isJunior) {
  double total = 0;
  for (const ExamQuestionBlock &block : blocks) {
    const ExamQuestionBlock measured = linesChange(block, settings) ? adjusted(block, settings) : block;
    total += ExamPageFitter::estimateQuestionHeight(measured, settings.fontScale, settings.lineDelta, isJunior);
  }
  return total + (blocks.size() - 1) * settings.gap;
}

}  // namespace

QString toString(AutoFitDensity density) {
  switch (density) {
    case AutoFitDensity::compact:
      return QStringLiteral("AutoFitDensity.compact");
    case AutoFitDensity::balanced:
      return QStringLiteral("AutoFitDensity.balanced");
    case AutoFitDensity::relaxed:
      return QStringLiteral("AutoFitDensity.relaxed");
  }
  return {};
}

ExamPageFitPlan ExamPageFitter::calculateSafeFit(const QList<ExamQuestionBlock> &blocks, double availableHeight,
                                                 double fontScale, bool isJunior) {
  if (blocks.isEmpty()) return ExamPageFitPlan{6.0, {}, 0.0, false, 0.0};
  const double A = availableHeight;
  const bool dense = blocks.size() > exam_fit::denseBlockCount;
  FitSettings fit;
  fit.fontScale = std::clamp(fontScale, exam_fit::smallestFontScale, exam_fit::largestFontScale);
  fit.lineDelta = dense ? -0.5 : 0;
  fit.reduction = dense ? 1 : 0;
  fit.minimumLines = dense ? 3 : 4;
  fit.ceiling = dense ? 6 : 11;
  fit.gap = dense ? 3.5 : 6;
  const auto total = [&] { return pageTotal(blocks, fit, isJunior); };
  double T = total();

  if (T > A) {
    for (int reduction = fit.reduction + 1; reduction <= exam_fit::largestLineReduction && T > A; ++reduction) {
      fit.reduction = reduction;
      T = total();
    }
    if (T > A) {
      fit.gap = dense ? 2 : 3;
      T = total();
    }
    if (T > A) {
      fit.lineDelta = dense ? -1.5 : -1;
      T = total();
    }
  } else if (A - T > exam_fit::spreadRoom) {
    const bool hasWriting =
        std::any_of(blocks.begin(), blocks.end(), [](const ExamQuestionBlock &b) { return b.writingLinesCount > 0; });
    if (hasWriting && A - T > exam_fit::growRoom) {
      const int k = int(std::floor((A - T - exam_fit::spreadRoom) / exam_fit::lineRoom));
      if (k > 0) {
        fit.extraLines = std::min(dense ? 3 : 6, k);
        T = total();
        if (T > A - exam_fit::keepFree) {
          fit.extraLines = 0;
          T = total();
        }
      }
    }
    if (A - T > exam_fit::growRoom && fit.lineDelta < exam_fit::largestPlanLineDelta) {
      const double previous = fit.lineDelta;
      fit.lineDelta = std::min(exam_fit::largestPlanLineDelta, fit.lineDelta + exam_fit::lineSpacingStep);
      T = total();
      if (T > A - exam_fit::keepFree) {
        fit.lineDelta = previous;
        T = total();
      }
    }
    if (blocks.size() >= 2 && A - T > 8) {
      fit.gap = std::clamp(fit.gap + (A - T) / (blocks.size() - 1) * 0.75, exam_fit::smallestSpreadGap,
                           exam_fit::largestSpreadGap);
      T = total();
    }
  }

  ExamPageFitPlan plan;
  plan.spacing = fit.gap;
  plan.totalHeight = T;
  plan.overflows = T > A + exam_fit::overflowTolerance;
  plan.overflowAmount = plan.overflows ? T - A : 0.0;
  for (const ExamQuestionBlock &block : blocks) {
    ExamQuestionBlock drawn = adjusted(block, fit);
    drawn.lineSpacingDelta = std::clamp(block.lineSpacingDelta + fit.lineDelta, exam_fit::smallestLineSpacingDelta,
                                        exam_fit::largestLineSpacingDelta);
    plan.blocks.append(drawn);
  }
  return plan;
}

double ExamPageFitter::computeUnifiedFontScale(const ExamDocumentContent &document, bool isJunior) {
  const qint64 pages = document.totalPages();
  if (pages <= 1) return document.fontScale;
  double ratio = 1;
  for (qint64 page = 1; page <= pages; ++page) {
    const QList<ExamQuestionBlock> blocks = document.blocksOfPage(page);
    if (blocks.isEmpty()) continue;
    const double A = exam_fit::usableHeight(page);
    const ExamPageFitPlan plan = calculateSafeFit(blocks, A, document.fontScale, isJunior);
    if (plan.overflows && plan.totalHeight > A)
      ratio = std::min(ratio, std::clamp(A / plan.totalHeight, exam_fit::smallestUnifiedRatio, 1.0));
  }
  return std::clamp(document.fontScale * ratio, exam_fit::smallestFontScale, exam_fit::largestFontScale);
}
