#include "render_support.h"

#include <QDir>

#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/pdf/pdf_document.h"

QRectF RenderedPage::find(const QString &needle) const {
  const qsizetype at = text.indexOf(needle);
  if (at < 0 || !pdf) return {};
  return pdf->doc.getSelectionAtIndex(0, int(at), int(needle.size())).boundingRectangle();
}

QList<qreal> RenderedPage::topsOf(const QStringList &needles) const {
  QList<qreal> tops;
  for (const QString &needle : needles) tops.append(find(needle).top());
  return tops;
}

pdf::BoxPtr drawBlock(const ExamQuestionBlock &block, const TemplateLook &look, double fontScale) {
  return ExamPdfTemplateEngine::buildQuestionWidget(look.accent, look.roundBadge, look.blackAndWhite, look.juniorCard,
                                                    look.primary, block, fontScale, look.lightBackground);
}

RenderedPage renderPage(const QList<pdf::BoxPtr> &boxes, const QString &name) {
  pdf::Document document(pdf::PageFormat::exam(), pdf::Edges::all(28));
  document.setSpacing(6);
  for (const pdf::BoxPtr &box : boxes) document.add(box);
  RenderedPage page;
  page.pdf = readBack(document.toPdf());
  if (page.pdf->ok) page.text = page.pdf->text(0);
  page.image = document.renderPage(0, 100);
  if (const QString dump = qEnvironmentVariable("TARNAVELO_PNG_DUMP"); !dump.isEmpty())
    page.image.save(QDir(dump).filePath(name + QStringLiteral(".png")));
  return page;
}

RenderedPage renderBlocks(const QList<ExamQuestionBlock> &blocks, const TemplateLook &look, const QString &name) {
  QList<pdf::BoxPtr> boxes;
  for (const ExamQuestionBlock &b : blocks) boxes.append(drawBlock(b, look));
  return renderPage(boxes, name);
}
