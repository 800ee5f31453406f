#include "shell/onboarding_role_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/icons.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/styled_label.h"

OnboardingRoleCard::OnboardingRoleCard(const OnboardingRoleCardLook &look, QWidget *parent)
    : QAbstractButton(parent), role_(look.role), color_(look.color), dark_(look.dark) {
  setObjectName(QStringLiteral("roleCard_") + look.role);
  setText(look.title);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

  const QColor accent = dark_ ? look.color.lighter(140) : look.color;
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(14);
  auto *iconTile = new QLabel(this);
  iconTile->setFixedSize(52, 52);
  iconTile->setAlignment(Qt::AlignCenter);
  iconTile->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;").arg(withAlpha(accent, 0.14).name(QColor::HexArgb)));
  iconTile->setPixmap(Icons::pixmap(look.icon, accent, 28, devicePixelRatioF()));
  row->addWidget(iconTile, 0, Qt::AlignTop);

  auto *texts = new QVBoxLayout;
  texts->setSpacing(6);
  auto *titleRow = new QHBoxLayout;
  titleRow->addWidget(styledLabel(look.title, 17, QFont::ExtraBold, AppTheme::colors(dark_).onSurface, this));
  titleRow->addStretch(1);
  auto *chevron = new QLabel(this);
  // The chevron at the end edge points onwards, into the reading direction.
  chevron->setPixmap(Icons::pixmap(layoutDirection() == Qt::RightToLeft ? QStringLiteral("chevron_left")
                                                                          : QStringLiteral("chevron_right"),
                                   accent, 22, devicePixelRatioF()));
  titleRow->addWidget(chevron);
  texts->addLayout(titleRow);
  auto *tag = styledLabel(look.tag, 11, QFont::Bold, accent, this);
  tag->setStyleSheet(tag->styleSheet() + QStringLiteral("QLabel { background: %1; border-radius: 10px; padding: 2px 10px; }")
                                             .arg(withAlpha(accent, 0.12).name(QColor::HexArgb)));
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
  const QColor accent = dark_ ? color_.lighter(140) : color_;
  painter.setPen(QPen(underMouse() ? accent : withAlpha(accent, 0.35), 1.5));
  painter.setBrush(withAlpha(accent, underMouse() ? 0.08 : 0.04));
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
}

#include "moc_onboarding_role_card.cpp"
