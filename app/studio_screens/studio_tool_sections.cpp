#include "studio_screens/studio_tool_sections.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/theme_accents.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_section_header.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"

namespace {

// A drawn icon in an accent, lifted in the dark mode like accent text.
QLabel *iconLabel(const QString &name, const QColor &color, int size, QWidget *parent) {
  auto *icon = new IconBadge(size, parent);
  icon->setAccent(color, IconBadge::Fill::tinted, 0);
  icon->setIconName(name, size);
  return icon;
}

QPushButton *toolPill(const StudioToolItem &tool, const studio_sections::LaunchTool &launch, QWidget *parent) {
  auto *pill = new QPushButton(studio_catalogue::shortToolChipLabel(tool.id, tool.title), parent);
  pill->setObjectName(QStringLiteral("studioPill_") + tool.id);
  pill->setCursor(Qt::PointingHandCursor);
  pill->setMinimumHeight(28);
  applyAccentLook(pill, tool.color, AccentLook::tinted, {}, 14);
  QObject::connect(pill, &QPushButton::clicked, parent, [launch, tool] { launch(tool); });
  return pill;
}

QWidget *groupCard(const StudioToolGroup &group, int index, bool wide, const studio_sections::LaunchTool &launch,
                   const studio_sections::OpenGroup &open, QWidget *parent) {
  auto *card = new TappableCard([open, group] { open(group); }, parent, 16);
  card->setObjectName(QStringLiteral("studioGroupCard_%1").arg(index));
  card->setFill([color = group.color](const ThemeColors &c) {
    return withAlpha(readableAccent(c, color), c.dark ? 0.12 : 0.08);
  });
  card->setBorder(CardFrame::lifted(group.color, 0.35));
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  auto *top = new QHBoxLayout;
  top->addWidget(iconLabel(group.icon, group.color, 26, card));
  if (wide) {
    auto *titles = new QVBoxLayout;
    titles->addWidget(textLabel(group.title, TextRole::subtitle, card));
    titles->addWidget(captionLabel(group.subtitle, card));
    top->addLayout(titles, 1);
    top->addWidget(iconLabel(QStringLiteral("arrow_left"), group.color, 20, card));
  } else {
    top->addStretch(1);
    auto *badge = textLabel(QStringLiteral(u"%1 أدوات").arg(group.tools.size()), TextRole::caption, card);
    badge->setObjectName(QStringLiteral("studioGroupCount"));
    setAccentText(badge, group.color);
    top->addWidget(badge);
  }
  column->addLayout(top);
  if (!wide) {
    auto *title = textLabel(group.title, TextRole::label, card, true);
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 6);
    column->addWidget(title);
  }
  column->addStretch(1);
  auto *pills = new QHBoxLayout;
  pills->setSpacing(6);
  for (qsizetype i = 0; i < group.tools.size() && i < (wide ? 3 : 2); ++i)
    pills->addWidget(toolPill(group.tools.at(i), launch, card));
  pills->addStretch(1);
  column->addLayout(pills);
  if (!wide) card->setFixedHeight(138);
  return card;
}

}  // namespace

namespace studio_sections {

QWidget *quickShortcutsRibbon(const QList<StudioToolItem> &topTools, const LaunchTool &launch, QWidget *parent) {
  auto *section = new QWidget(parent);
  section->setObjectName(QStringLiteral("studioShortcutsRibbon"));
  auto *column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  auto *titleRow = new QHBoxLayout;
  titleRow->addWidget(iconLabel(QStringLiteral("bolt"), QColor::fromRgb(ThemeAccents::amber), 20, section));
  titleRow->addWidget(textLabel(QStringLiteral(u"أكثر 4 أدوات استخداماً"), TextRole::subtitle, section));
  titleRow->addStretch(1);
  column->addLayout(titleRow);
  auto *chips = new QWidget(section);
  auto *row = new QHBoxLayout(chips);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (const StudioToolItem &tool : topTools) {
    auto *chip = new QPushButton(tool.title, chips);
    chip->setObjectName(QStringLiteral("studioShortcut_") + tool.id);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setMinimumHeight(38);
    applyAccentLook(chip, tool.color, AccentLook::neutral, tool.icon, 19);
    QObject::connect(chip, &QPushButton::clicked, section, [launch, tool] { launch(tool); });
    row->addWidget(chip);
  }
  row->addStretch(1);
  auto *scroll = new QScrollArea(section);
  makeScrollTransparent(scroll);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(chips);
  scroll->setFixedHeight(chips->sizeHint().height() + 14);
  column->addWidget(scroll);
  return section;
}

QWidget *toolGroupsSection(const QList<StudioToolGroup> &groups, const LaunchTool &launch, const OpenGroup &open,
                           int width, QWidget *parent) {
  auto *section = new QWidget(parent);
  section->setObjectName(QStringLiteral("studioToolGroups"));
  auto *column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(
      new AppSectionHeader(QStringLiteral(u"أقسام أدوات المعلم"),
                           QStringLiteral(u"اضغط على أي أداة مصغّرة للتشغيل الفوري أو على البطاقة للقسم كاملاً"),
                           QStringLiteral("grid_view"), QColor(ThemeAccents::navy), section));
  auto *grid = new QGridLayout;
  grid->setSpacing(10);
  const int columns = width >= 280 ? 2 : 1;
  for (int i = 0; i < groups.size() && i < 4; ++i)
    grid->addWidget(groupCard(groups.at(i), i, false, launch, open, section), i / columns, i % columns);
  column->addLayout(grid);
  if (groups.size() >= 5) column->addWidget(groupCard(groups.at(4), 4, true, launch, open, section));
  return section;
}

}  // namespace studio_sections
