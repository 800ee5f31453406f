// The question area of one exam page: the page's blocks fitted to the height the page gives
// the area, one under the other, drawn smaller as a whole when they still do not fit. It
// takes whatever rectangle it is painted into; a parent that knows the room between the
// page's header and footer should hand it that full rectangle (a fixed-height slot whose
// child is stretched), so the blocks spread over it or shrink into it.
#pragma once
#include "exam_pdf/exam_page_fitter.h"

class ExamQuestionColumn : public pdf::Box {
 public:
  ExamQuestionColumn(ExamPageFitter::BlockBuilder buildBlock, QList<ExamQuestionBlock> blocks, double fontScale,
                     bool isJunior, int pageNumber);

  // Without a height to fit, the area is taken as the page's usual question area.
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;

  // The factor the blocks are drawn at in an area of that size (1: natural size).
  double scaleIn(const QSizeF &area);

 private:
  struct Layout {
    QSizeF area;
    pdf::BoxPtr column;
    qreal width = 0;          // the width the blocks are laid out at
    qreal naturalHeight = 0;  // their height at that width
    qreal factor = 1;
  };
  const Layout &layoutFor(const QSizeF &area);
  pdf::BoxPtr buildColumn(const ExamPageFitPlan &plan) const;

  ExamPageFitter::BlockBuilder buildBlock_;
  QList<ExamQuestionBlock> blocks_;
  double fontScale_;
  bool isJunior_;
  int pageNumber_;
  std::optional<Layout> layout_;
};
