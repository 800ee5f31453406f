#include "platform/ui/chevron_label.h"

#include <QEvent>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/theme_follower.h"

ChevronLabel::ChevronLabel(QWidget *parent, Heading heading, int size)
    : QLabel(parent), heading_(heading), size_(size) {
  setObjectName(QStringLiteral("chevron"));
  setAlignment(Qt::AlignCenter);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  followTheme(this, "chevron", [this] { redraw(); });
}

void ChevronLabel::setAccent(const QColor &accent) {
  accent_ = accent;
  redraw();
}

QString ChevronLabel::iconName() const { return chevronIconName(heading_, layoutDirection()); }

void ChevronLabel::changeEvent(QEvent *event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) redraw();
}

void ChevronLabel::redraw() {
  const ThemeColors theme = AppTheme::current();
  const QColor color = accent_.isValid() ? readableAccent(theme, accent_) : theme.onSurfaceVariant;
  setPixmap(Icons::pixmap(iconName(), color, size_, devicePixelRatioF()));
}

#include "moc_chevron_label.cpp"
