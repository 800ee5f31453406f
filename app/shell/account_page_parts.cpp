#include "shell/account_page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/keyboard_press.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/chevron_label.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {

// The icon in a square tinted with its colour; a larger square gets a larger icon.
IconBadge *iconBadge(const QString &icon, const QColor &color, int side, QWidget *parent) {
  auto *badge = new IconBadge(side, parent);
  badge->setAccent(color);
  badge->setCornerRadius(side * 3 / 10);
  // A name of the kit's icon set draws the line icon; any other text is shown as it is.
  if (Icons::has(icon))
    badge->setIconName(icon, side * 11 / 20);
  else
    badge->setMark(icon, side * 9 / 20);
  return badge;
}

}  // namespace

MoreTile::MoreTile(const QColor &color, const QString &icon, std::function<void()> onTap, const QString &title,
                   const MoreTileOptions &options, QWidget *parent)
    : QFrame(parent), onTap_(std::move(onTap)), title_(title) {
  setObjectName(QStringLiteral("moreTile"));
  setCursor(Qt::PointingHandCursor);
  keyboard_press::pressableByKeyboard(this, [this] { tap(); });
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 10, 8);
  if (options.leading) {
    options.leading->setParent(this);
    row->addWidget(options.leading);
  } else {
    row->addWidget(iconBadge(icon, color, 38, this));
  }
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto *heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("moreTileTitle"));
  heading->setWordWrap(true);
  setTextRole(heading, TextRole::label);
  if (options.titleColor) {
    setAccentText(heading, *options.titleColor);
  }
  texts->addWidget(heading);
  if (options.subtitleWidget) {
    options.subtitleWidget->setParent(this);
    texts->addWidget(options.subtitleWidget);
  } else if (!options.subtitle.isEmpty()) {
    auto *line = new QLabel(options.subtitle, this);
    line->setObjectName(QStringLiteral("moreTileSubtitle"));
    line->setWordWrap(true);
    setStyleRole(line, StyleRole::secondaryText);
    texts->addWidget(line);
  }
  row->addLayout(texts, 1);
  if (options.trailing) {
    options.trailing->setParent(this);
    row->addWidget(options.trailing);
  } else {
    row->addWidget(new ChevronLabel(this));
  }
}

void MoreTile::tap() {
  if (onTap_) onTap_();
}

void MoreTile::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
  QFrame::mouseReleaseEvent(event);
}

CollapsibleMoreSection::CollapsibleMoreSection(const QList<QWidget *> &entries, const QString &icon,
                                               const QString &subtitle, const QString &title, const QColor &accent,
                                               bool initiallyExpanded, QWidget *parent)
    : QFrame(parent), title_(title) {
  setObjectName(QStringLiteral("moreSection"));
  setStyleRole(this, StyleRole::card);
  setAttribute(Qt::WA_StyledBackground);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  auto *header = new QToolButton(this);
  header->setObjectName(QStringLiteral("moreSectionHeader"));
  header->setAutoRaise(true);
  header->setToolButtonStyle(Qt::ToolButtonTextOnly);
  header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto *headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(8, 6, 8, 6);
  headerRow->addWidget(iconBadge(icon, accent, 40, header));
  auto *texts = new QVBoxLayout;
  auto *heading = new QLabel(title, header);
  heading->setObjectName(QStringLiteral("moreSectionTitle"));
  setTextRole(heading, TextRole::subtitle);
  auto *line = new QLabel(subtitle, header);
  line->setObjectName(QStringLiteral("moreSectionSubtitle"));
  setStyleRole(line, StyleRole::secondaryText);
  texts->addWidget(heading);
  texts->addWidget(line);
  headerRow->addLayout(texts, 1);
  arrow_ = new QToolButton(header);
  arrow_->setAutoRaise(true);
  arrow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  headerRow->addWidget(arrow_);
  header->setMinimumHeight(62);
  column->addWidget(header);
  body_ = new QWidget(this);
  entries_ = new QVBoxLayout(body_);
  entries_->setContentsMargins(4, 0, 4, 4);
  entries_->setSpacing(2);
  for (QWidget *entry : entries) entries_->addWidget(entry);
  column->addWidget(body_);
  connect(header, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });
  setExpanded(initiallyExpanded);
  AppTheme::onSwitch(arrow_, [this] { setExpanded(isExpanded()); });
}

bool CollapsibleMoreSection::isExpanded() const { return !body_->isHidden(); }

void CollapsibleMoreSection::setExpanded(bool expanded) {
  body_->setVisible(expanded);
  // A drawn chevron: a text glyph of this kind rendered a few pixels tall and all but unseen.
  arrow_->setIcon(Icons::icon(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                              AppTheme::current().onSurfaceVariant, 22));
}

#include "moc_account_page_parts.cpp"
