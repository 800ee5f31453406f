#include "platform/ui/check_indicator.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"

CheckIndicatorColors checkIndicatorColors(const ThemeColors &theme, CheckState state, bool enabled,
                                          const QColor &accent) {
  const QColor on = accent.isValid() ? readableFill(theme, accent) : theme.primary;
  if (!enabled) {
    // Quieter, still found: the edge of a disabled box is the secondary text's colour.
    if (state == CheckState::unchecked) return {theme.surface, theme.onSurfaceVariant, theme.onSurfaceVariant};
    return {theme.disabledFill, theme.onSurfaceVariant, theme.onSurfaceVariant};
  }
  if (state == CheckState::unchecked) return {theme.surface, theme.controlEdge, on};
  return {on, on, accent.isValid() ? textOnAccent(theme, on) : theme.onPrimary};
}

QColor checkAccentOf(const QWidget *widget) {
  return widget ? widget->property("checkAccent").value<QColor>() : QColor();
}

void paintCheckIndicator(QPainter *painter, const QStyleOption *option, const QWidget *widget, bool radio) {
  const ThemeColors theme = AppTheme::current();
  const CheckState state = option->state & QStyle::State_On         ? CheckState::checked
                           : option->state & QStyle::State_NoChange ? CheckState::partial
                                                                    : CheckState::unchecked;
  const bool enabled = option->state & QStyle::State_Enabled;
  const CheckIndicatorColors colors = checkIndicatorColors(theme, state, enabled, checkAccentOf(widget));
  const int side = std::min(option->rect.width(), option->rect.height());
  const QRectF box = QRectF(0, 0, side, side).translated(option->rect.center() - QPointF(side / 2.0, side / 2.0));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(colors.edge, 1.5));
  painter->setBrush(colors.fill);
  const QRectF inside = box.adjusted(1, 1, -1, -1);
  if (radio) {
    // A chosen radio keeps a surface ring between its edge and its dot.
    painter->setBrush(theme.surface);
    painter->setPen(QPen(state == CheckState::unchecked ? colors.edge : colors.fill, 1.5));
    painter->drawEllipse(inside);
    if (state == CheckState::checked) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(colors.fill);
      const double inset = side * 0.26;
      painter->drawEllipse(inside.adjusted(inset, inset, -inset, -inset));
    }
    painter->restore();
    return;
  }
  painter->drawRoundedRect(inside, 3.5, 3.5);
  painter->setPen(QPen(colors.mark, std::max(1.6, side / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->setBrush(Qt::NoBrush);
  if (state == CheckState::checked) {
    QPainterPath tick;
    tick.moveTo(inside.left() + inside.width() * 0.22, inside.top() + inside.height() * 0.52);
    tick.lineTo(inside.left() + inside.width() * 0.42, inside.top() + inside.height() * 0.72);
    tick.lineTo(inside.left() + inside.width() * 0.78, inside.top() + inside.height() * 0.30);
    painter->drawPath(tick);
  } else if (state == CheckState::partial) {
    const double y = inside.center().y();
    painter->drawLine(QPointF(inside.left() + inside.width() * 0.25, y),
                      QPointF(inside.right() - inside.width() * 0.25, y));
  }
  painter->restore();
}
