#include "exam_pdf/exam_question_column.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "exam_document/exam_document_content.h"
#include "platform/pdf/pdf_flex.h"

namespace {

// A height at or below this is no real question area (a parent that has not sized it yet).
constexpr double kSmallestArea = 500;
constexpr double kSmallestWidth = 500;
constexpr double kDefaultWidth = 764;

}  // namespace

ExamQuestionColumn::ExamQuestionColumn(ExamPageFitter::BlockBuilder buildBlock, QList<ExamQuestionBlock> blocks,
                                       double fontScale, bool isJunior, int pageNumber)
    : buildBlock_(std::move(buildBlock)),
      blocks_(std::move(blocks)),
      fontScale_(fontScale),
      isJunior_(isJunior),
      pageNumber_(pageNumber) {}

pdf::BoxPtr ExamQuestionColumn::buildColumn(const ExamPageFitPlan &plan) const {
  QList<pdf::BoxPtr> children;
  for (qsizetype i = 0; i < plan.blocks.size(); ++i) {
    ExamQuestionBlock block = plan.blocks[i];
    // A continuation right under its own question needs no header line of its own.
    if (i > 0 && block.isContinuationBlock && plan.blocks[i - 1].number == block.number) {
      block.title.clear();
      block.marks = 0;
    }
    children.append(buildBlock_(block, fontScale_));
    if (i + 1 < plan.blocks.size()) {
      const ExamQuestionBlock &next = plan.blocks[i + 1];
      const bool continues = next.isContinuationBlock && next.number == block.number;
      children.append(pdf::gap(0, continues ? 2 : plan.spacing));
    }
  }
  return pdf::column(children);
}

const ExamQuestionColumn::Layout &ExamQuestionColumn::layoutFor(const QSizeF &area) {
  if (layout_ && layout_->area == area) return *layout_;
  const double fallback = exam_fit::usableHeight(pageNumber_);
  const double A = std::isfinite(area.height()) && area.height() > kSmallestArea ? area.height() : fallback;
  const ExamPageFitPlan plan = ExamPageFitter::calculateSafeFit(blocks_, A, fontScale_, isJunior_);
  const double W =
      std::isfinite(area.width()) && area.width() > 0 ? std::max(area.width(), kSmallestWidth) : kDefaultWidth;
  const double k = plan.overflows && plan.totalHeight > A
                       ? std::clamp(A / plan.totalHeight, exam_fit::smallestEstimateScale, 1.0)
                       : 1.0;
  Layout layout;
  layout.area = area;
  layout.column = buildColumn(plan);
  layout.width = W / k;
  layout.naturalHeight = layout.column->measure(layout.width).height();
  // The drawn blocks, not the estimate, decide the final size: whatever is still too tall
  // (a block longer than a page, say) is drawn smaller rather than cut.
  const double fitHeight = area.height() > 0 ? area.height() : A;
  const double fitWidth = std::isfinite(area.width()) && area.width() > 0 ? area.width() : W;
  layout.factor = std::min(1.0, fitWidth / layout.width);
  if (layout.naturalHeight > 0) layout.factor = std::min(layout.factor, fitHeight / layout.naturalHeight);
  layout_ = layout;
  return *layout_;
}

QSizeF ExamQuestionColumn::measure(qreal maxWidth) {
  const Layout &layout = layoutFor(QSizeF(maxWidth, 0));
  return {maxWidth, layout.naturalHeight * layout.factor};
}

void ExamQuestionColumn::paint(QPainter &painter, const QRectF &rect) {
  const Layout &layout = layoutFor(rect.size());
  const qreal drawnWidth = layout.width * layout.factor;
  painter.save();
  painter.translate(rect.left() + (rect.width() - drawnWidth) / 2, rect.top());
  painter.scale(layout.factor, layout.factor);
  layout.column->paint(painter, QRectF(0, 0, layout.width, layout.naturalHeight));
  painter.restore();
}

double ExamQuestionColumn::scaleIn(const QSizeF &area) { return layoutFor(area).factor; }

pdf::BoxPtr ExamPageFitter::buildBalancedQuestionsColumn(const BlockBuilder &buildBlock,
                                                         const ExamDocumentContent &document, bool isJunior,
                                                         int pageNumber, const QList<ExamQuestionBlock> &blocks) {
  return std::make_shared<ExamQuestionColumn>(buildBlock, blocks, computeUnifiedFontScale(document, isJunior), isJunior,
                                              pageNumber);
}
