#include "shell/desktop_content_container.h"

#include <QHBoxLayout>

#include "shell/theme_mode.h"

DesktopContentContainer::DesktopContentContainer(QWidget *content, int maxWidth, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("desktopContentContainer"));
  setAttribute(Qt::WA_StyledBackground);
  auto paint = [this](ThemeMode mode) {
    setStyleSheet(QStringLiteral("#desktopContentContainer { background: %1; }")
                      .arg(ThemeModeController::isDark(mode) ? QStringLiteral("#090F1D") : QStringLiteral("#EEF2F7")));
  };
  paint(ThemeModeController::themeModeNotifier().value());
  ThemeModeController::themeModeNotifier().listen(this, paint);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  content->setParent(this);
  content->setMaximumWidth(maxWidth);
  row->addWidget(content, 100);
  row->addStretch();
}
