#include "platform/ui/icon_badge.h"

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"

IconBadge::IconBadge(int side, QWidget *parent) : IconBadge(QSize(side, side), parent) {}

IconBadge::IconBadge(const QSize &size, QWidget *parent)
    : QLabel(parent), accent_([](const ThemeColors &c) { return c.primary; }) {
  setFixedSize(size);
  setAlignment(Qt::AlignCenter);
  setTextFormat(Qt::PlainText);
  AppTheme::follow(this, [this] { restyle(); });
}

void IconBadge::setAccent(ColorRole accent, Fill fill, double tint) {
  accent_ = std::move(accent);
  fillKind_ = fill;
  tint_ = tint;
  restyle();
}

void IconBadge::setAccent(const QColor &accent, Fill fill, double tint) {
  setAccent([accent](const ThemeColors &) { return accent; }, fill, tint);
}

void IconBadge::setMarkColor(ColorRole color) {
  mark_ = std::move(color);
  restyle();
}

void IconBadge::setCornerRadius(int radius) {
  radius_ = radius;
  restyle();
}

void IconBadge::setIconName(const QString &name, int pixels) {
  iconName_ = name;
  iconPixels_ = pixels;
  restyle();
}

void IconBadge::setMark(const QString &text, int pixels, bool bold) {
  iconName_.clear();
  markPixels_ = pixels;
  bold_ = bold;
  setText(text);
  restyle();
}

QColor IconBadge::fill() const {
  const QColor accent = accent_(AppTheme::current());
  return fillKind_ == Fill::filled ? readableFill(AppTheme::current(), accent) : withAlpha(accent, tint_);
}

QColor IconBadge::markColor() const {
  const ThemeColors theme = AppTheme::current();
  if (mark_) return mark_(theme);
  const QColor accent = accent_(theme);
  return fillKind_ == Fill::filled ? textOnAccent(theme, readableFill(theme, accent)) : readableAccent(theme, accent);
}

void IconBadge::restyle() {
  const int radius = radius_ >= 0 ? radius_ : std::min(width(), height()) / 2;
  QString sheet = QStringLiteral("QLabel { background: %1; color: %2; border: none; border-radius: %3px;")
                      .arg(styleSheetColor(fill()), styleSheetColor(markColor()))
                      .arg(radius);
  if (markPixels_ > 0) sheet += QStringLiteral(" font-size: %1px;").arg(markPixels_);
  if (bold_) sheet += QStringLiteral(" font-weight: 900;");
  setStyleSheet(sheet + QStringLiteral(" }"));
  if (!iconName_.isEmpty()) setPixmap(Icons::pixmap(iconName_, markColor(), iconPixels_, devicePixelRatioF()));
}
