#include "shell/notification_bell_button.h"

#include <QLabel>

#include "platform/ui/app_theme.h"
#include "shell/notification_center_page.h"
#include "shell/root_screen.h"
#include "services/in_app_notification_service.h"

NotificationBellButton::NotificationBellButton(const QColor &iconColor, int iconSize, QWidget *parent)
    : QToolButton(parent), iconColor_(iconColor), iconSize_(iconSize) {
  setObjectName(QStringLiteral("notificationBell"));
  setAutoRaise(true);
  setToolTip(QStringLiteral(u"مركز الإشعارات"));
  setFixedSize(iconSize + 22, iconSize + 16);
  badge_ = new QLabel(this);
  badge_->setObjectName(QStringLiteral("notificationBadge"));
  badge_->setAlignment(Qt::AlignCenter);
  connect(this, &QToolButton::clicked, this, [] { root_screen::push(new NotificationCenterPage); });
  InAppNotificationService::unreadCountNotifier().listen(this, [this] { refresh(); });
  AppTheme::follow(this, [this] { refresh(); });
  refresh();
}

QString NotificationBellButton::badgeText(int unread) {
  if (unread < 1) return {};
  return unread < 100 ? QString::number(unread) : QStringLiteral("99+");
}

QString NotificationBellButton::shownBadge() const { return badge_->isVisible() ? badge_->text() : QString(); }

void NotificationBellButton::refresh() {
  const int unread = InAppNotificationService::unreadCountNotifier().value();
  setText(unread < 1 ? QStringLiteral(u"🔔︎") : QStringLiteral(u"🛎"));
  setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: %2px; }").arg(styleSheetColor(iconColor_)).arg(iconSize_));
  const QString text = badgeText(unread);
  badge_->setText(text);
  badge_->setVisible(!text.isEmpty());
  const ThemeColors c = AppTheme::current();
  badge_->setStyleSheet(QStringLiteral("background: %1; color: %2; font-weight: 900; font-size: 10px; border-radius: 8px; padding: 0 4px;")
                            .arg(styleSheetColor(c.danger), styleSheetColor(c.onBrand)));
  badge_->adjustSize();
  badge_->setMinimumWidth(16);
  badge_->move(layoutDirection() == Qt::RightToLeft ? 0 : width() - badge_->width(), 0);
}

void NotificationBellButton::resizeEvent(QResizeEvent *event) {
  QToolButton::resizeEvent(event);
  refresh();
}

#include "moc_notification_bell_button.cpp"
