/*
 * Keeps a bell icon and its corner badge in step with the unread count. The service's notifier and
 * each resize both lead to refresh, which reads the count afresh, so the button keeps no count of
 * its own.
 */
#include "shell/notification_bell_button.h"

#include <QLabel>

#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_chip.h"
#include "shell/notification_center_page.h"
#include "shell/root_screen.h"
#include "services/in_app_notification_service.h"

NotificationBellButton::NotificationBellButton(const QColor &iconColor, int iconSize, QWidget *parent)
    : QToolButton(parent) {
  setObjectName(QStringLiteral("notificationBell"));
  setAutoRaise(true);
  setToolTip(QStringLiteral(u"مركز الإشعارات"));
  // The extra 22 by 16 pixels leave room for the badge around the icon: an icon of 24 gives a
  // button of 46 by 40.
  setFixedSize(iconSize + 22, iconSize + 16);
  applyAccentLook(this, iconColor, AccentLook::text, {}, 8);
  // The kit's drawn bell in the colour asked (a colour emoji would stand out beside the bar's
  // other line icons): outlined while nothing is unread, ringing otherwise, with the badge saying
  // how many.
  iconColor_ = iconColor;
  iconSize_ = iconSize;
  setIconSize(QSize(iconSize, iconSize));
  badge_ = StatusChip::count(QString(), this);
  badge_->setObjectName(QStringLiteral("notificationBadge"));
  connect(this, &QToolButton::clicked, this, [] { root_screen::push(new NotificationCenterPage); });
  InAppNotificationService::unreadCountNotifier().listen(this, [this] { refresh(); });
  refresh();
}

QString NotificationBellButton::badgeText(int unread) {
  if (unread < 1) return {};
  return unread < 100 ? QString::number(unread) : QStringLiteral("99+");
}

// A badge also counts as not visible while its window is hidden, so this is empty then, even with
// unread entries.
QString NotificationBellButton::shownBadge() const { return badge_->isVisible() ? badge_->text() : QString(); }

void NotificationBellButton::refresh() {
  const int unread = InAppNotificationService::unreadCountNotifier().value();
  const QString text = badgeText(unread);
  setIcon(Icons::icon(unread < 1 ? QStringLiteral("notifications_outlined") : QStringLiteral("notifications_active"),
                      iconColor_, iconSize_));
  badge_->setText(text);
  badge_->setVisible(!text.isEmpty());
  badge_->adjustSize();
  badge_->setMinimumWidth(16);
  // The badge must have its final width before this, as x depends on it: 46 wide with a badge of
  // 16 puts it at 30.
  badge_->move(layoutDirection() == Qt::RightToLeft ? 0 : width() - badge_->width(), 0);
}

void NotificationBellButton::resizeEvent(QResizeEvent *event) {
  QToolButton::resizeEvent(event);
  refresh();
}

#include "moc_notification_bell_button.cpp"
