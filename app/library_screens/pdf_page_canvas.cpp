#include "library_screens/pdf_page_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/reader_colors.h"

PdfPageCanvas::PdfPageCanvas(int pageNumber, QWidget *parent) : QWidget(parent), pageNumber_(pageNumber) {
  setObjectName(QStringLiteral("pdfPageCanvas"));
  setCursor(Qt::IBeamCursor);
}

void PdfPageCanvas::setPageSize(const QSize &size) {
  if (size == this->size()) return;
  setFixedSize(size);
  dropPicture();
}

void PdfPageCanvas::setNight(bool night) {
  if (night == night_) return;
  night_ = night;
  dropPicture();
}

void PdfPageCanvas::setPicture(const QImage &picture) {
  picture_ = picture;
  update();
}

void PdfPageCanvas::dropPicture() {
  if (picture_.isNull()) return;
  picture_ = QImage();
  update();
}

void PdfPageCanvas::setStrokes(const QList<PdfHighlightStroke> &strokes) {
  strokes_ = strokes;
  update();
}

void PdfPageCanvas::setHighlightMode(bool on, quint32 color) {
  highlight_ = on;
  color_ = color;
  drawing_.reset();
  selectingFrom_.reset();
  setCursor(on ? Qt::CrossCursor : Qt::IBeamCursor);
}

void PdfPageCanvas::setSelectionRects(const QList<QRectF> &fractions) {
  if (fractions == selection_) return;
  selection_ = fractions;
  update();
}

QSize PdfPageCanvas::sizeHint() const { return size(); }

double PdfPageCanvas::lineWidth(const PdfHighlightStroke &stroke, double pageWidth) {
  return std::clamp(stroke.width * pageWidth, 6.0, 32.0);
}

QPointF PdfPageCanvas::fraction(const QPointF &p) const {
  return {std::clamp(p.x() / std::max(1, width()), 0.0, 1.0), std::clamp(p.y() / std::max(1, height()), 0.0, 1.0)};
}

QColor PdfPageCanvas::throughNight(QColor color) const {
  if (night_) color.setRgb(255 - color.red(), 255 - color.green(), 255 - color.blue(), color.alpha());
  return color;
}

void PdfPageCanvas::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // A page not drawn yet (it has just come near the view) shows as blank paper.
  if (picture_.isNull())
    painter.fillRect(rect(), throughNight(Qt::white));
  else
    painter.drawImage(rect(), picture_);
  painter.setRenderHint(QPainter::Antialiasing);
  // A marker tints the paper and leaves the ink as dark as it was (multiplied in); the night's
  // inverted page takes the inverse, so its light ink stays light on the tinted dark paper.
  painter.setCompositionMode(night_ ? QPainter::CompositionMode_Screen : QPainter::CompositionMode_Multiply);
  auto draw = [&](const PdfHighlightStroke &s) {
    if (s.points.isEmpty()) return;
    QColor color = throughNight(QColor::fromRgba(s.color));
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
  if (selection_.isEmpty()) return;
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QColor tint = throughNight(ReaderColors::selection());
  for (const QRectF &r : selection_)
    painter.fillRect(QRectF(r.x() * width(), r.y() * height(), r.width() * width(), r.height() * height()), tint);
  const QRectF &last = selection_.last();
  painter.fillRect(QRectF((last.x() + last.width()) * width() - 1, last.y() * height(), 2, last.height() * height()),
                   throughNight(ReaderColors::caret()));
}

void PdfPageCanvas::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (!highlight_) {
    selectingFrom_ = fraction(event->position());
    return;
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
