#include "platform/ui/app_style.h"

#include <QGuiApplication>
#include <QPainter>

AppStyle::AppStyle(QStyle *base) : QProxyStyle(base) {}

void AppStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                            const QString &text, QPalette::ColorRole textRole) const {
  const bool sided = flags & (Qt::AlignLeft | Qt::AlignRight);
  if (painter->layoutDirection() == Qt::LayoutDirectionAuto && sided && !(flags & Qt::AlignAbsolute))
    flags = int(QStyle::visualAlignment(QGuiApplication::layoutDirection(), Qt::Alignment(flags)));
  QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}
