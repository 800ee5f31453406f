/*
 * Builds the scrolling strip of group chips, followed by a button for a new group. Clicks go out
 * through the two callbacks, a chip passing its position in the given list. The strip holds no
 * state to update, so it must be built again when the groups, their student counts or the active
 * one change.
 */
#include "teacher_groups_screens/group_ribbon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/chip_text.h"

namespace group_ribbon {

QString chipText(const TeacherGroup &group) {
  return QStringLiteral("%1 (%2)").arg(group.name).arg(group.students.size());
}

QWidget *build(const QList<TeacherGroup> &groups, int activeIndex, const std::function<void(int)> &onSelect,
               const std::function<void()> &onCreate, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("groupRibbon"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto *row = new QWidget(scroll);
  row->setAutoFillBackground(false);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(8);
  const QColor brand = AppTheme::current().brand;
  for (int index = 0; index < groups.size(); ++index) {
    // An index that matches no group, such as -1, leaves all chips in the neutral look.
    const bool active = index == activeIndex;
    auto *chip = new QPushButton(row);
    chip->setObjectName(QStringLiteral("groupChip"));
    chip->setProperty("groupIndex", index);
    chip->setProperty("active", active);
    chip->setCursor(Qt::PointingHandCursor);
    applyAccentLook(chip, brand, active ? AccentLook::filled : AccentLook::neutral, {}, 16);
    // A long name is cut; its count of students stays.
    setChipText(chip, (active ? QStringLiteral(u"● ") : QString()) + groups[index].name, 260,
                QStringLiteral(" (%1)").arg(groups[index].students.size()));
    // The index is captured by value, since the loop variable is gone at click time. It is valid
    // only for the list this strip was built from. Both callbacks must be set, as they are called
    // without a check.
    QObject::connect(chip, &QPushButton::clicked, chip, [onSelect, index] { onSelect(index); });
    layout->addWidget(chip);
  }
  auto *create = new QPushButton(QStringLiteral(u"مجموعة جديدة"), row);
  create->setObjectName(QStringLiteral("ribbonCreateGroup"));
  create->setCursor(Qt::PointingHandCursor);
  applyAccentLook(create, AppTheme::current().primary, AccentLook::tinted, QStringLiteral("add"), 16);
  QObject::connect(create, &QPushButton::clicked, create, [onCreate] { onCreate(); });
  layout->addWidget(create);
  layout->addStretch(1);
  scroll->setWidget(row);
  // Measured after the chips are in, with 14 pixels to spare: a row hint of 40 gives 54. The
  // vertical bar is off, so a lower strip would cut the chips, above all when the horizontal bar
  // takes its share of the height.
  scroll->setFixedHeight(row->sizeHint().height() + 14);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

}  // namespace group_ribbon
