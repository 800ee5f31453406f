#include "platform/ui/empty_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/style_role.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace {
constexpr int kEmptyIconSize = 56;
constexpr int kEmptyActionHeight = 44;
}  // namespace

EmptyState::EmptyState(const QString &iconName, const QString &title, const QString &line, QWidget *parent)
    : QWidget(parent) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(24, 28, 24, 28);
  column_->setSpacing(10);
  // Centred in the room it is given: the room above and below it is shared.
  column_->addStretch(1);
  auto *icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("emptyStateIcon"));
  icon->setAlignment(Qt::AlignCenter);
  AppTheme::follow(icon, [icon, iconName] {
    icon->setPixmap(Icons::pixmap(iconName, AppTheme::current().primary, kEmptyIconSize, icon->devicePixelRatioF()));
  });
  column_->addWidget(icon);
  title_ = new QLabel(title, this);
  title_->setObjectName(QStringLiteral("emptyStateTitle"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  setTextRole(title_, TextRole::subtitle);
  column_->addWidget(title_);
  // A wrapping label keeps its height for its width only when the column gives it the width.
  line_ = captionLabel(line, this, true);
  line_->setObjectName(QStringLiteral("emptyStateLine"));
  line_->setAlignment(Qt::AlignCenter);
  line_->setVisible(!line.isEmpty());
  column_->addWidget(line_);
  extrasAt_ = column_->count();
  actions_ = new QHBoxLayout;
  actions_->setSpacing(10);
  actions_->addStretch(1);
  actions_->addStretch(1);
  column_->addSpacing(6);
  column_->addLayout(actions_);
  column_->addStretch(1);
}

void EmptyState::addExtra(QWidget *widget) {
  widget->setParent(this);
  column_->insertWidget(extrasAt_++, widget);
}

QPushButton *EmptyState::action(const QString &text, const QString &objectName, const QString &iconName, bool quiet) {
  auto *button = new QPushButton(text, this);
  button->setObjectName(objectName);
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(kEmptyActionHeight);
  if (quiet) setStyleRole(button, StyleRole::text);
  // Before the closing stretch: the actions stay together in the middle.
  actions_->insertWidget(actions_->count() - 1, button);
  if (!iconName.isEmpty()) {
    AppTheme::follow(button, [button, iconName, quiet] {
      const ThemeColors &c = AppTheme::current();
      button->setIcon(Icons::icon(iconName, quiet ? c.primary : c.onPrimary, 18));
    });
  }
  return button;
}

QPushButton *EmptyState::addAction(const QString &text, const QString &objectName, const QString &iconName) {
  return action(text, objectName, iconName, false);
}

QPushButton *EmptyState::addQuietAction(const QString &text, const QString &objectName, const QString &iconName) {
  return action(text, objectName, iconName, true);
}
