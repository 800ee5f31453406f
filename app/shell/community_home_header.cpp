#include "shell/community_home_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "shell/notification_bell_button.h"
#include "shell/placeholder_page.h"

CommunityHomeTab::CommunityHomeTab(const QString &title, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("communityHomeTab"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto *header = new QWidget(this);
  header->setObjectName(QStringLiteral("communityHeader"));
  header->setAttribute(Qt::WA_StyledBackground);
  auto *row = new QHBoxLayout(header);
  row->setContentsMargins(18, 10, 18, 10);
  auto *heading = new QLabel(title, header);
  heading->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 900;"));
  row->addWidget(heading, 1);
  row->addWidget(new NotificationBellButton(AppTheme::current().onBrand, 21, header));
  column->addWidget(header);
  column->addWidget(new PlaceholderPage(title, this), 1);
  AppTheme::follow(header, [header] {
    const ThemeColors c = AppTheme::current();
    header->setStyleSheet(QStringLiteral("#communityHeader { background: %1; border-radius: 16px; } #communityHeader QLabel { color: %2; }")
                              .arg(styleSheetColor(c.brand), styleSheetColor(c.onBrand)));
  });
}
