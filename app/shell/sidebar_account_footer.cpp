#include "shell/sidebar_account_footer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/reading_direction.h"
#include "platform/ui/styled_label.h"
#include "shell/user_avatar_circle.h"

namespace {
QLabel *oneLine(const QString &text, int pixels, QFont::Weight weight, const QColor &color, QWidget *parent) {
  QLabel *label = styledLabel(QString(), pixels, weight, color, parent);
  const QFont font = label->font();
  label->setMinimumWidth(0);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Elided by hand: a label cannot cut one line with an ellipsis by itself.
  label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, 140));
  label->setToolTip(QString());
  return label;
}
}  // namespace

SidebarAccountFooter::SidebarAccountFooter(const SidebarAccountFooterLook &look, QWidget *parent)
    : QAbstractButton(parent), avatar_(new UserAvatarCircle(look.photoUrl, look.initial, this)), dark_(look.dark) {
  setObjectName(QStringLiteral("sidebarAccountFooter"));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setText(look.displayName);
  setToolTip(look.collapsed ? look.displayName + QStringLiteral(u" — ") + look.accountLine
                            : QStringLiteral(u"إدارة الحساب والإعدادات (Ctrl+5)"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(10, 10, 10, 10);
  row->setSpacing(10);
  if (look.collapsed) {
    row->addWidget(avatar_, 0, Qt::AlignCenter);
    return;
  }
  const ThemeColors colors = AppTheme::colors(look.dark);
  const QColor nameColor = colors.onSurface;
  const QColor lineColor = colors.caption;
  auto *texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto *name = oneLine(look.displayName, 13, QFont::ExtraBold, nameColor, this);
  name->setObjectName(QStringLiteral("footerName"));
  auto *line = oneLine(look.accountLine, 11, QFont::DemiBold, lineColor, this);
  line->setObjectName(QStringLiteral("footerLine"));
  texts->addWidget(name);
  texts->addWidget(line);
  auto *chevron = new QLabel(this);
  // Points back to the start edge, towards the avatar (the sidebar's own order).
  chevron->setPixmap(
      Icons::pixmap(chevronIconName(Heading::back, layoutDirection()), lineColor, 18, devicePixelRatioF()));
  row->addWidget(avatar_);
  row->addLayout(texts, 1);
  row->addWidget(chevron);
}

void SidebarAccountFooter::paintEvent(QPaintEvent *) {
  if (!underMouse()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(AppTheme::colors(dark_).sidebarHover);
  painter.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 12, 12);
}

#include "moc_sidebar_account_footer.cpp"
