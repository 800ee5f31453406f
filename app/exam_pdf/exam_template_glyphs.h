// The small drawings of the template chooser: one symbol per design, the PDF document of the
// confirm button and the selection mark of a card. Drawn as paths so they stay sharp at any
// size and need no icon font.
#pragma once
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QRectF>

#include "exam_pdf/exam_template_presentation.h"

class ExamTemplateGlyphs {
 public:
  // Each draws inside rect (a square works best) in color.
  static void paintTemplateIcon(QPainter &painter, const QRectF &rect, ExamTemplateIcon icon, const QColor &color);
  static void paintPdfDocument(QPainter &painter, const QRectF &rect, const QColor &color);
  // A filled check circle when selected, else an empty ring.
  static void paintSelectionMark(QPainter &painter, const QRectF &rect, bool selected, const QColor &color);

  static QIcon pdfDocumentIcon(const QColor &color, int size);
};
