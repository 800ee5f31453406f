// Keeps every exam page printable without cutting a question: estimates a block's printed
// height from its text lengths, fits a page's blocks into its height, and builds the page's
// question column.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

#include "exam_document/exam_page_distribution.h"
#include "exam_document/exam_question_block.h"
#include "exam_document/question_layout_adjustment.h"
#include "platform/pdf/pdf_box.h"

class QRegularExpression;

struct ExamDocumentContent;
class EditableExamState;

enum class AutoFitDensity { compact, balanced, relaxed };
// "AutoFitDensity." and the value's name.
QString toString(AutoFitDensity density);

struct ExamPageFitPlan {
  double spacing = 0.0;
  QList<ExamQuestionBlock> blocks;
  double totalHeight = 0.0;
  bool overflows = false;
  double overflowAmount = 0.0;
};

namespace exam_fit {
inline constexpr double firstPageHeight = 1010.0;
inline constexpr double laterPageHeight = 1060.0;
// The height a page's questions may take when no layout says otherwise.
constexpr double usableHeight(qint64 page) { return page <= 1 ? firstPageHeight : laterPageHeight; }

// Every fit and the document's one font scale stay within these bounds.
inline constexpr double smallestFontScale = 0.5;
inline constexpr double largestFontScale = 2.5;
// A page counts as overflowing only when it is taller than its height by more than this.
inline constexpr double overflowTolerance = 10.0;
// A page with more blocks than this starts from the tight settings.
inline constexpr int denseBlockCount = 4;
// Room to spare on a page: above spreadRoom the page spreads out; above growRoom it may take
// extra writing lines (one for every lineRoom points beyond spreadRoom) and wider line
// spacing, as long as keepFree points stay free afterwards.
inline constexpr double spreadRoom = 15.0;
inline constexpr double growRoom = 30.0;
inline constexpr double lineRoom = 24.0;
inline constexpr double keepFree = 12.0;
// Line spacing a roomy page may reach, in steps of lineSpacingStep.
inline constexpr double largestPlanLineDelta = 0.6;
inline constexpr double lineSpacingStep = 0.3;
// The widest gap between blocks a roomy page spreads to, and the narrowest it keeps.
inline constexpr double smallestSpreadGap = 4.0;
inline constexpr double largestSpreadGap = 28.0;
// Writing lines a tight page may lose from each writing question.
inline constexpr int largestLineReduction = 4;
// A crowded page of a longer document shrinks the document's font scale to no less than this
// share of it.
inline constexpr double smallestUnifiedRatio = 0.8;
// What a drawn block's own layout values are kept within.
inline constexpr double largestVerticalOffset = 120.0;
inline constexpr double largestHorizontalOffset = 100.0;
inline constexpr double smallestScaleDelta = -1.0;
inline constexpr double largestScaleDelta = 3.5;
inline constexpr double smallestLineSpacingDelta = -2.0;
inline constexpr double largestLineSpacingDelta = 25.0;
// A page that still overflows is drawn at no less than this share of its size by its estimate
// (the drawn height may shrink it further).
inline constexpr double smallestEstimateScale = 0.78;
}  // namespace exam_fit

class ExamPageFitter {
 public:
  using BlockBuilder = std::function<pdf::BoxPtr(const ExamQuestionBlock &block, double fontScale)>;

  static double estimateQuestionHeight(const ExamQuestionBlock &block, double fontScale, double lineDelta,
                                       bool isJunior = false);
  // estimateQuestionHeight for the exam state's page distribution (never the junior card).
  static ScaledBlockHeightEstimate scaledHeightEstimate();
  static ExamPageFitPlan calculateSafeFit(const QList<ExamQuestionBlock> &blocks, double availableHeight,
                                          double fontScale, bool isJunior = false);
  static double computeUnifiedFontScale(const ExamDocumentContent &document, bool isJunior);
  static pdf::BoxPtr buildBalancedQuestionsColumn(const BlockBuilder &buildBlock, const ExamDocumentContent &document,
                                                  bool isJunior, int pageNumber,
                                                  const QList<ExamQuestionBlock> &blocks);

  // The Arabic-script test of the estimate: the same five blocks the renderer tests for.
  static const QRegularExpression &arabicRegex();
};

class ExamLayoutAutofit {
 public:
  static QMap<int, QuestionLayoutAdjustment> calculateAutoFit(AutoFitDensity density, const EditableExamState &exam);
};
