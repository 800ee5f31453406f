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
  static const QRegularExpression &_arabicRegex();
};

class ExamLayoutAutofit {
 public:
  static QMap<int, QuestionLayoutAdjustment> calculateAutoFit(AutoFitDensity density, const EditableExamState &exam);
};
