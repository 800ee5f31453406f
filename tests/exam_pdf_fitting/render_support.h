// Draws blocks onto an exam page and reads the page back, to find where each text landed.
#pragma once
#include <QImage>
#include <QRectF>
#include <memory>

#include "block_fixtures.h"
#include "pdf/pdf_readback.h"
#include "platform/pdf/pdf_box.h"

struct RenderedPage {
  std::unique_ptr<ReadBack> pdf;
  QString text;
  QImage image;
  // Where the first occurrence of the needle was printed (page points, y down); empty when absent.
  QRectF find(const QString &needle) const;
  QList<qreal> topsOf(const QStringList &needles) const;
};

pdf::BoxPtr drawBlock(const ExamQuestionBlock &block, const TemplateLook &look, double fontScale = 1.0);

// One exam page of 820 x 1160 pt holding the boxes; with TARNAVELO_PNG_DUMP set, the page
// is also saved there as <name>.png for a look by eye.
RenderedPage renderPage(const QList<pdf::BoxPtr> &boxes, const QString &name);
RenderedPage renderBlocks(const QList<ExamQuestionBlock> &blocks, const TemplateLook &look, const QString &name);
