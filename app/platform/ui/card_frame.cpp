#include "platform/ui/card_frame.h"

#include <QVariantAnimation>

#include "platform/core/clock.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_colors.h"

CardFrame::CardFrame(QWidget *parent, int radius)
    : QFrame(parent), fill_([](const ThemeColors &c) { return c.surface; }), border_(outline()), radius_(radius) {
  AppTheme::follow(this, [this] { restyle(); });
}

void CardFrame::setFill(ColorRole fill) {
  fill_ = std::move(fill);
  restyle();
}

void CardFrame::setBorder(ColorRole border, qreal width, bool dashed) {
  border_ = std::move(border);
  borderWidth_ = width;
  dashed_ = dashed;
  restyle();
}

void CardFrame::easeBorderFrom(ColorRole from, int milliseconds) {
  const ColorRole target = border_;
  if (!from || !target) return;
  auto *ease = new QVariantAnimation(this);
  ease->setDuration(Clock::scaled(milliseconds));
  ease->setEasingCurve(QEasingCurve::InOutQuad);
  ease->setStartValue(0.0);
  ease->setEndValue(1.0);
  connect(ease, &QVariantAnimation::valueChanged, this, [this, from, target](const QVariant &v) {
    const double t = v.toDouble();
    border_ = [from, target, t](const ThemeColors &c) { return blended(from(c), target(c), t); };
    restyle();
  });
  // The first frame shows the old border at once: the animation's first step comes only with the
  // next turn of the event loop.
  border_ = from;
  restyle();
  connect(ease, &QVariantAnimation::finished, this, [this, target] {
    border_ = target;
    restyle();
  });
  ease->start(QAbstractAnimation::DeleteWhenStopped);
}

CardFrame::ColorRole CardFrame::outline() {
  return [](const ThemeColors &c) { return c.outlineVariant; };
}

void CardFrame::setTextColor(ColorRole text) {
  text_ = std::move(text);
  restyle();
}

void CardFrame::setStatus(StatusRole StatusColors::*state) {
  fill_ = [state](const ThemeColors &c) { return (statusColors(c.dark).*state).container; };
  border_ = [state](const ThemeColors &c) { return (statusColors(c.dark).*state).accent; };
  text_ = [state](const ThemeColors &c) { return (statusColors(c.dark).*state).onContainer; };
  restyle();
}

CardFrame::ColorRole CardFrame::fixed(const QColor &color, double opacity) {
  return [color, opacity](const ThemeColors &) { return opacity < 1 ? withAlpha(color, opacity) : color; };
}

CardFrame::ColorRole CardFrame::lifted(const QColor &color, double opacity) {
  return [color, opacity](const ThemeColors &c) {
    const QColor accent = readableAccent(c, color);
    return opacity < 1 ? withAlpha(accent, opacity) : accent;
  };
}

QColor CardFrame::fill() const { return fill_ ? fill_(AppTheme::current()) : QColor(); }

QColor CardFrame::border() const { return border_ ? border_(AppTheme::current()) : QColor(); }

QColor CardFrame::textColor() const { return text_ ? text_(AppTheme::current()) : QColor(); }

void CardFrame::restyle() {
  const QColor fillColor = fill();
  const QColor borderColor = border();
  const QString background = fillColor.isValid() ? styleSheetColor(fillColor) : QStringLiteral("transparent");
  const QString edge = borderColor.isValid() ? QStringLiteral("%1px %2 %3")
                                                   .arg(borderWidth_)
                                                   .arg(dashed_ ? QStringLiteral("dashed") : QStringLiteral("solid"),
                                                        styleSheetColor(borderColor))
                                             : QStringLiteral("none");
  // The type selector keeps the look to the frame: labels and buttons inside keep their own.
  QString sheet = QStringLiteral("CardFrame { background: %1; border: %2; border-radius: %3px; }")
                      .arg(background, edge)
                      .arg(radius_);
  if (const QColor text = textColor(); text.isValid())
    sheet += QStringLiteral(" CardFrame QLabel { color: %1; }").arg(styleSheetColor(text));
  setStyleSheet(sheet);
}

#include "moc_card_frame.cpp"
