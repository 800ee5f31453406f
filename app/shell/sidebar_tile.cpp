#include "shell/sidebar_tile.h"

#include <QEvent>
#include <QPainter>
#include <QToolTip>
#include <QStyle>

#include "platform/core/brand_colors.h"
#include "platform/ui/icons.h"
#include "platform/ui/tooltip_beside.h"

namespace {
constexpr int kSidePadding = 12;
constexpr int kGap = 12;
constexpr int kDot = 6;
}  // namespace

SidebarTile::SidebarTile(const SidebarTileLook &look, int height, QWidget *parent)
    : QAbstractButton(parent), look_(look), height_(height) {
  setText(look.label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  QFont font = this->font();
  font.setWeight(look.selected ? QFont::ExtraBold : QFont::DemiBold);
  setFont(font);
  tooltipTimer_.setSingleShot(true);
  tooltipTimer_.setInterval(qMax(0, look.tooltipDelayMs));
  connect(&tooltipTimer_, &QTimer::timeout, this, [this] {
    if (!underMouse()) return;
    if (look_.tipBeside)
      tooltip_beside::show(this, look_.tipBeside, toolTip());
    else
      QToolTip::showText(mapToGlobal(QPoint(width() / 2, this->height())), toolTip(), this);
  });
  if (look.tipBeside) tooltip_beside::install(this, look.tipBeside);
}

bool SidebarTile::event(QEvent *event) {
  // A row with its own delay shows its tooltip itself, sooner than the system would.
  if (look_.tooltipDelayMs >= 0) {
    switch (event->type()) {
      case QEvent::ToolTip:
        return true;
      case QEvent::HoverEnter:
        tooltipTimer_.start();
        break;
      case QEvent::HoverLeave:
      case QEvent::MouseButtonPress:
        tooltipTimer_.stop();
        QToolTip::hideText();
        break;
      default:
        break;
    }
  }
  return QAbstractButton::event(event);
}

QSize SidebarTile::sizeHint() const { return QSize(look_.collapsed ? 52 : 200, height_); }

void SidebarTile::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setLayoutDirection(layoutDirection());
  const QColor fill = look_.fill.isValid() ? look_.fill : (underMouse() ? look_.hover : QColor());
  if (fill.isValid()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
  const int size = look_.iconSize;
  const QPixmap icon = Icons::pixmap(look_.icon, look_.iconColor, size, devicePixelRatioF());
  const int iconTop = (height() - size) / 2;
  if (look_.collapsed) {
    painter.drawPixmap((width() - size) / 2, iconTop, icon);
    return;
  }
  // Laid out from the start edge in left-to-right terms, then mirrored for the reading direction.
  const Qt::LayoutDirection dir = layoutDirection();
  const QRect iconRect(kSidePadding, iconTop, size, size);
  const int textStart = iconRect.right() + 1 + kGap;
  const int textEnd = width() - kSidePadding - (look_.selected ? kDot + kGap : 0);
  const QRect textRect(textStart, 0, qMax(0, textEnd - textStart), height());
  painter.drawPixmap(QStyle::visualRect(dir, rect(), iconRect), icon);
  painter.setPen(look_.textColor);
  const QString shown = fontMetrics().elidedText(look_.label, Qt::ElideRight, textRect.width());
  const QRect textBox = fontMetrics().boundingRect(textRect, Qt::AlignVCenter | Qt::AlignLeft, shown);
  painter.drawText(QStyle::visualRect(dir, rect(), textRect),
                   QStyle::visualAlignment(dir, Qt::AlignLeft) | Qt::AlignVCenter, shown);
  if (look_.selected) {
    const QRect dot(textStart + textBox.width() + kGap / 2, (height() - kDot) / 2, kDot, kDot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(BrandColors::amber));
    painter.drawEllipse(QStyle::visualRect(dir, rect(), dot));
  }
}

#include "moc_sidebar_tile.cpp"
