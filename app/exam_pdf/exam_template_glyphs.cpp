#include "exam_pdf/exam_template_glyphs.h"

#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {
// Coordinates below are on a 24-unit grid mapped onto rect.
class Grid {
 public:
  explicit Grid(const QRectF &rect) : origin_(rect.topLeft()), unit_(std::min(rect.width(), rect.height()) / 24.0) {
    const double side = unit_ * 24.0;
    origin_ += QPointF((rect.width() - side) / 2.0, (rect.height() - side) / 2.0);
  }
  QPointF p(double x, double y) const { return origin_ + QPointF(x * unit_, y * unit_); }
  QRectF r(double x, double y, double w, double h) const { return QRectF(p(x, y), QSizeF(w * unit_, h * unit_)); }
  double u(double v) const { return v * unit_; }

 private:
  QPointF origin_;
  double unit_;
};

void institution(QPainter &painter, const Grid &g) {
  QPainterPath roof;
  roof.moveTo(g.p(12, 2));
  roof.lineTo(g.p(22, 7.5));
  roof.lineTo(g.p(2, 7.5));
  roof.closeSubpath();
  painter.drawPath(roof);
  for (double x : {4.0, 8.5, 13.0, 17.5}) painter.drawRect(g.r(x, 9.5, 2.5, 8));
  painter.drawRect(g.r(2, 19, 20, 3));
}

void openBook(QPainter &painter, const Grid &g) {
  QPainterPath left;
  left.moveTo(g.p(11.2, 6));
  left.cubicTo(g.p(8, 4), g.p(4.5, 4), g.p(1.5, 5));
  left.lineTo(g.p(1.5, 19.5));
  left.cubicTo(g.p(4.5, 18.5), g.p(8, 18.5), g.p(11.2, 20.5));
  left.closeSubpath();
  QPainterPath right;
  right.moveTo(g.p(12.8, 6));
  right.cubicTo(g.p(16, 4), g.p(19.5, 4), g.p(22.5, 5));
  right.lineTo(g.p(22.5, 19.5));
  right.cubicTo(g.p(19.5, 18.5), g.p(16, 18.5), g.p(12.8, 20.5));
  right.closeSubpath();
  painter.drawPath(left);
  painter.drawPath(right);
}

void awardRibbon(QPainter &painter, const Grid &g) {
  QPainterPath tails;
  tails.moveTo(g.p(8, 13));
  tails.lineTo(g.p(5.5, 22.5));
  tails.lineTo(g.p(9, 20.5));
  tails.lineTo(g.p(11, 23));
  tails.lineTo(g.p(12, 15));
  tails.lineTo(g.p(13, 23));
  tails.lineTo(g.p(15, 20.5));
  tails.lineTo(g.p(18.5, 22.5));
  tails.lineTo(g.p(16, 13));
  tails.closeSubpath();
  painter.drawPath(tails);
  QPainterPath medal;
  medal.addEllipse(g.r(5, 1.5, 14, 14));
  medal.addEllipse(g.r(8.5, 5, 7, 7));  // the hole shows the medal's inner ring
  medal.setFillRule(Qt::OddEvenFill);
  painter.drawPath(medal);
}

void printer(QPainter &painter, const Grid &g) {
  QPainterPath body;
  body.addRoundedRect(g.r(2, 8, 20, 9), g.u(2), g.u(2));
  body.addRect(g.r(6.5, 13.5, 11, 3.5));  // the slot the sheet comes out of
  body.setFillRule(Qt::OddEvenFill);
  painter.drawPath(body);
  painter.drawRect(g.r(6, 2.5, 12, 4.5));
  painter.drawRect(g.r(7.5, 15, 9, 7));
}

void star(QPainter &painter, const Grid &g, double cx, double cy, double radius) {
  QPainterPath path;
  const double waist = radius * 0.28;
  path.moveTo(g.p(cx, cy - radius));
  path.quadTo(g.p(cx + waist, cy - waist), g.p(cx + radius, cy));
  path.quadTo(g.p(cx + waist, cy + waist), g.p(cx, cy + radius));
  path.quadTo(g.p(cx - waist, cy + waist), g.p(cx - radius, cy));
  path.quadTo(g.p(cx - waist, cy - waist), g.p(cx, cy - radius));
  painter.drawPath(path);
}

void sparkles(QPainter &painter, const Grid &g) {
  star(painter, g, 10, 13.5, 8.5);
  star(painter, g, 19, 5, 4);
  star(painter, g, 19.5, 19.5, 3);
}
}  // namespace

void ExamTemplateGlyphs::paintTemplateIcon(QPainter &painter, const QRectF &rect, ExamTemplateIcon icon,
                                           const QColor &color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  const Grid g(rect);
  switch (icon) {
    case ExamTemplateIcon::institution:
      institution(painter, g);
      break;
    case ExamTemplateIcon::openBook:
      openBook(painter, g);
      break;
    case ExamTemplateIcon::awardRibbon:
      awardRibbon(painter, g);
      break;
    case ExamTemplateIcon::printer:
      printer(painter, g);
      break;
    case ExamTemplateIcon::sparkles:
      sparkles(painter, g);
      break;
  }
  painter.restore();
}

void ExamTemplateGlyphs::paintPdfDocument(QPainter &painter, const QRectF &rect, const QColor &color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const Grid g(rect);
  QPainterPath sheet;
  sheet.moveTo(g.p(4, 1.5));
  sheet.lineTo(g.p(14.5, 1.5));
  sheet.lineTo(g.p(20, 7));
  sheet.lineTo(g.p(20, 22.5));
  sheet.lineTo(g.p(4, 22.5));
  sheet.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPath(sheet);
  // Text lines cut out of the sheet, so the button's fill shows through.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  for (double y : {11.0, 14.5, 18.0}) painter.drawRoundedRect(g.r(7, y, 10, 1.8), g.u(0.9), g.u(0.9));
  painter.restore();
}

void ExamTemplateGlyphs::paintSelectionMark(QPainter &painter, const QRectF &rect, bool selected, const QColor &color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const Grid g(rect);
  if (selected) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(g.r(2, 2, 20, 20));
    QPen tick(Qt::white, g.u(2.4), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(tick);
    painter.setBrush(Qt::NoBrush);
    QPainterPath check;
    check.moveTo(g.p(7, 12.5));
    check.lineTo(g.p(10.5, 16));
    check.lineTo(g.p(17, 9));
    painter.drawPath(check);
  } else {
    painter.setPen(QPen(color, g.u(2)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(g.r(3, 3, 18, 18));
  }
  painter.restore();
}

QIcon ExamTemplateGlyphs::pdfDocumentIcon(const QColor &color, int size) {
  QPixmap pixmap(size * 2, size * 2);  // drawn at twice the size so it stays sharp on dense screens
  pixmap.setDevicePixelRatio(2.0);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  paintPdfDocument(painter, QRectF(0, 0, size, size), color);
  painter.end();
  return QIcon(pixmap);
}
