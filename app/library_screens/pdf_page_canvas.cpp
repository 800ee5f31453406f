#include "library_screens/pdf_page_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PdfPageCanvas::PdfPageCanvas(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("pdfPageCanvas")); }

void PdfPageCanvas::setPage(const QImage &page, const QList<PdfHighlightStroke> &strokes, bool night) {
  page_ = page;
  strokes_ = strokes;
  night_ = night;
  setFixedSize(page_.size());
  update();
}

void PdfPageCanvas::setHighlightMode(bool on, quint32 color) {
  highlight_ = on;
  color_ = color;
  setCursor(on ? Qt::CrossCursor : Qt::IBeamCursor);
}

void PdfPageCanvas::setSelectionRects(const QList<QRectF> &fractions) {
  selection_ = fractions;
  update();
}

QSize PdfPageCanvas::sizeHint() const { return page_.isNull() ? QSize(400, 560) : page_.size(); }

double PdfPageCanvas::lineWidth(const PdfHighlightStroke &stroke, double pageWidth) {
  return std::clamp(stroke.width * pageWidth, 6.0, 32.0);
}

QPointF PdfPageCanvas::fraction(const QPointF &p) const {
  return {std::clamp(p.x() / std::max(1, width()), 0.0, 1.0), std::clamp(p.y() / std::max(1, height()), 0.0, 1.0)};
}

void PdfPageCanvas::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.drawImage(0, 0, page_);
  painter.setRenderHint(QPainter::Antialiasing);
  // A marker tints the paper and leaves the ink as dark as it was (multiplied in); the night's
  // inverted page takes the inverse, so its light ink stays light on the tinted dark paper.
  painter.setCompositionMode(night_ ? QPainter::CompositionMode_Screen : QPainter::CompositionMode_Multiply);
  auto draw = [&](const PdfHighlightStroke &s) {
    if (s.points.isEmpty()) return;
    QColor color = QColor::fromRgba(s.color);
    // Night mode shows the page inverted; the strokes are inverted with it.
    if (night_) color = QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
    color.setAlphaF(0.42);
    const double w = lineWidth(s, width());
    if (s.points.size() == 1) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      const QPointF c(s.points[0].x() * width(), s.points[0].y() * height());
      painter.drawEllipse(c, w / 2, w / 2);
      return;
    }
    QPainterPath path(QPointF(s.points[0].x() * width(), s.points[0].y() * height()));
    for (int i = 1; i < s.points.size(); ++i) path.lineTo(s.points[i].x() * width(), s.points[i].y() * height());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
  };
  for (const PdfHighlightStroke &s : strokes_) draw(s);
  if (drawing_) draw(*drawing_);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  QColor selectionColor = palette().color(QPalette::Highlight);
  selectionColor.setAlphaF(0.35);
  for (const QRectF &r : selection_)
    painter.fillRect(QRectF(r.x() * width(), r.y() * height(), r.width() * width(), r.height() * height()),
                     selectionColor);
}

void PdfPageCanvas::mousePressEvent(QMouseEvent *event) {
  if (!highlight_) {
    if (event->button() == Qt::LeftButton) selectingFrom_ = fraction(event->position());
    return QWidget::mousePressEvent(event);
  }
  drawing_ = PdfHighlightStroke{color_, 0.028, {fraction(event->position())}};
  update();
}

void PdfPageCanvas::mouseMoveEvent(QMouseEvent *event) {
  if (!highlight_ && selectingFrom_) emit selectionDragged(*selectingFrom_, fraction(event->position()), false);
  if (!highlight_ || !drawing_) return QWidget::mouseMoveEvent(event);
  drawing_->points << fraction(event->position());
  update();
}

void PdfPageCanvas::mouseReleaseEvent(QMouseEvent *event) {
  if (!highlight_ && selectingFrom_) {
    const QPointF from = *selectingFrom_;
    selectingFrom_.reset();
    emit selectionDragged(from, fraction(event->position()), true);
  }
  if (!highlight_ || !drawing_) return QWidget::mouseReleaseEvent(event);
  const PdfHighlightStroke done = *drawing_;
  drawing_.reset();
  strokes_ << done;
  update();
  emit strokeFinished(done);
}

#include "moc_pdf_page_canvas.cpp"
