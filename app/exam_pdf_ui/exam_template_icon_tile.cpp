#include "exam_pdf_ui/exam_template_icon_tile.h"

#include <QPainter>

#include "exam_pdf/exam_template_glyphs.h"

namespace {
constexpr int kIconSide = 28;
}

ExamTemplateIconTile::ExamTemplateIconTile(int side, int cornerRadius, QWidget *parent)
    : QWidget(parent), cornerRadius_(cornerRadius) {
  setFixedSize(side, side);
}

void ExamTemplateIconTile::setLook(ExamTemplateIcon icon, const QColor &fill, const QColor &iconColor) {
  icon_ = icon;
  fill_ = fill;
  iconColor_ = iconColor;
  update();
}

void ExamTemplateIconTile::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill_);
  painter.drawRoundedRect(rect(), cornerRadius_, cornerRadius_);
  const QRectF iconRect((width() - kIconSide) / 2.0, (height() - kIconSide) / 2.0, kIconSide, kIconSide);
  ExamTemplateGlyphs::paintTemplateIcon(painter, iconRect, icon_, iconColor_);
}

#include "moc_exam_template_icon_tile.cpp"
