#include "shell/onboarding_role_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/chevron_label.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"

namespace {
constexpr double kHoveredTint = 0.08;
constexpr double kTagTint = 0.12;
}  // namespace

OnboardingRoleCard::OnboardingRoleCard(const OnboardingRoleCardLook &look, QWidget *parent)
    : QAbstractButton(parent), role_(look.role), color_(look.color), dark_(look.dark) {
  setObjectName(QStringLiteral("roleCard_") + user_role::toStored(look.role));
  setText(look.title);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

  const QColor accent = readableAccent(AppTheme::colors(dark_), look.color);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(14);
  auto *iconTile = new IconBadge(52, this);
  iconTile->setAccent(look.color, IconBadge::Fill::tinted, 0.14);
  iconTile->setCornerRadius(14);
  iconTile->setIconName(look.icon, 28);
  row->addWidget(iconTile, 0, Qt::AlignTop);

  auto *texts = new QVBoxLayout;
  texts->setSpacing(6);
  auto *titleRow = new QHBoxLayout;
  titleRow->addWidget(styledLabel(look.title, 17, QFont::ExtraBold, AppTheme::colors(dark_).onSurface, this));
  titleRow->addStretch(1);
  // The chevron at the end edge points onwards, into the reading direction.
  auto *chevron = new ChevronLabel(this, Heading::forward, 22);
  chevron->setAccent(accent);
  titleRow->addWidget(chevron);
  texts->addLayout(titleRow);
  auto *tag = new StatusChip(look.tag, look.color, this, 11);
  tag->setObjectName(QStringLiteral("roleCardTag"));
  // The tag's text reads on its tint over the card's own tint at its strongest (hovered).
  const ThemeColors theme = AppTheme::colors(dark_);
  const QColor ground =
      composedOver(withAlpha(look.color, kTagTint), composedOver(withAlpha(accent, kHoveredTint), theme.surface));
  const QColor tagText = readableAccentOn(theme, look.color, ground);
  tag->setTint(kTagTint, [tagText](const ThemeColors &) { return tagText; });
  texts->addWidget(tag, 0, Qt::AlignLeading);
  auto *description = styledLabel(look.description, 12, QFont::Medium, AppTheme::colors(dark_).onSurfaceVariant, this);
  description->setWordWrap(true);
  texts->addWidget(description);
  row->addLayout(texts, 1);
}

QSize OnboardingRoleCard::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(400, 120); }

void OnboardingRoleCard::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = readableAccent(AppTheme::colors(dark_), color_);
  painter.setPen(QPen(underMouse() ? accent : withAlpha(accent, 0.35), 1.5));
  painter.setBrush(withAlpha(accent, underMouse() ? kHoveredTint : 0.04));
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
}

#include "moc_onboarding_role_card.cpp"
