#include "platform/ui/toggle_switch.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/theme_follower.h"

namespace {
constexpr int kSwitchTrackWidth = 40;
constexpr int kSwitchTrackHeight = 22;
constexpr int kSwitchTextGap = 8;
}  // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent) : ToggleSwitch(QString(), parent) {}

ToggleSwitch::ToggleSwitch(const QString &text, QWidget *parent) : QCheckBox(text, parent) {
  setCursor(Qt::PointingHandCursor);
  followTheme(this, "toggleSwitch", [this] { update(); });
}

void ToggleSwitch::setAccent(const QColor &accent) {
  accent_ = accent;
  update();
}

SwitchColors ToggleSwitch::colors(const ThemeColors &theme, bool on, bool enabled, const QColor &accent) {
  // Disabled, quieter and still found: the knob's place says on or off.
  if (!enabled) return {theme.disabledFill, theme.onSurfaceVariant, theme.onSurfaceVariant};
  if (!on) return {theme.surface, theme.controlEdge, theme.controlEdge};
  const QColor track = accent.isValid() ? readableFill(theme, accent) : theme.primary;
  return {track, track, accent.isValid() ? textOnAccent(theme, track) : theme.onPrimary};
}

QRect ToggleSwitch::trackRect() const {
  const int y = (height() - kSwitchTrackHeight) / 2;
  // The track stands at the start of the line, its text after it.
  const int x = isRightToLeft() ? width() - kSwitchTrackWidth - 1 : 1;
  return {x, y, kSwitchTrackWidth, kSwitchTrackHeight};
}

QSize ToggleSwitch::sizeHint() const {
  const int textWidth = text().isEmpty() ? 0 : kSwitchTextGap + fontMetrics().horizontalAdvance(text());
  return {kSwitchTrackWidth + 2 + textWidth, std::max(kSwitchTrackHeight + 4, fontMetrics().height() + 4)};
}

QSize ToggleSwitch::minimumSizeHint() const { return sizeHint(); }

bool ToggleSwitch::hitButton(const QPoint &pos) const { return rect().contains(pos); }

void ToggleSwitch::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const SwitchColors c = colors(AppTheme::current(), isChecked(), isEnabled(), accent_);
  const QRectF track = QRectF(trackRect()).adjusted(0.75, 0.75, -0.75, -0.75);
  painter.setPen(QPen(c.trackEdge, 1.5));
  painter.setBrush(c.track);
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  // On: the knob at the end side of the track (left in the right-to-left interface).
  const bool atRight = isChecked() != isRightToLeft();
  const double knob = track.height() - 6;
  const double x = atRight ? track.right() - 3 - knob : track.left() + 3;
  painter.setPen(Qt::NoPen);
  painter.setBrush(c.knob);
  painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
  if (hasFocus()) {
    painter.setPen(QPen(AppTheme::current().primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(track.adjusted(-3, -3, 3, 3), track.height() / 2 + 3, track.height() / 2 + 3);
  }
  if (text().isEmpty()) return;
  QRect textRect = rect();
  if (isRightToLeft())
    textRect.setRight(trackRect().left() - kSwitchTextGap);
  else
    textRect.setLeft(trackRect().right() + kSwitchTextGap);
  style()->drawItemText(&painter, textRect, Qt::AlignVCenter | Qt::AlignLeading, palette(), isEnabled(), text(),
                        QPalette::WindowText);
}

#include "moc_toggle_switch.cpp"
