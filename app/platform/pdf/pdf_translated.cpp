#include "platform/pdf/pdf_translated.h"

namespace pdf {

void Translated::paint(QPainter &painter, const QRectF &rect) { child_->paint(painter, rect.translated(dx_, dy_)); }

BoxPtr translated(BoxPtr child, qreal dx, qreal dy) { return std::make_shared<Translated>(std::move(child), dx, dy); }

}  // namespace pdf
