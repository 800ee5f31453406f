/*
 * Builds the summary card of one group as a fresh widget tree from a single input. The header and
 * date chip report clicks through the input's callbacks, and the row of figures below is computed
 * from the group while building. The card keeps no link to the group, so a change of group, date
 * or theme needs a new card. The text helpers are separate functions that depend on their
 * arguments alone.
 */
#include "teacher_groups_screens/group_hero_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icons.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_groups/ledger_rounding.h"
#include "teacher_groups_screens/group_attendance_view.h"
#include "platform/ui/style_role.h"

namespace group_hero_card {

// The key is inserted as it is given, in brackets only for today; build passes one already wrapped
// for direction.
QString dateChipText(const QString &dateKey, bool isToday) {
  return QStringLiteral(u"تاريخ الحضور: ") + (isToday ? QStringLiteral(u"اليوم (%1)").arg(dateKey) : dateKey);
}

QString labelsLine(const TeacherGroup &group) {
  QStringList parts;
  // Labels are tested after trimming, so one made of spaces adds neither text nor a stray
  // separator: a grade of "A" with a blank schedule gives just "A".
  for (const QString &label : {group.gradeLabel.trimmed(), group.scheduleLabel.trimmed()}) {
    if (!label.isEmpty()) parts << label;
  }
  return parts.join(QStringLiteral(u" • "));
}

QString averageText(const TeacherGroup &group) {
  const auto average = group_attendance_view::classAverage(group);
  // The test is whether there is an average at all, not whether it is above zero: an average of 0
  // is still shown as a percentage, and the dash is left for no result.
  return average ? ledger_rounding::wholeText(*average) + QStringLiteral("%") : QStringLiteral(u"—");
}

namespace {

// Makes one figure: a large number in the accent colour over its caption. The tile's own object
// name tells the figures apart; metricValue and metricLabel repeat in each tile, so look them up
// from the tile and not from the card.
QWidget *metricTile(const QString &objectName, const QString &value, const QString &label, const QColor &accent,
                    QWidget *parent) {
  auto *tile = new QFrame(parent);
  tile->setObjectName(objectName);
  setStyleRole(tile, StyleRole::card);
  auto *column = new QVBoxLayout(tile);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(2);
  auto *number = styledLabel(value, 20, QFont::Black, accent, tile, Qt::AlignCenter);
  number->setObjectName(QStringLiteral("metricValue"));
  column->addWidget(number);
  auto *caption = captionLabel(label, tile);
  caption->setObjectName(QStringLiteral("metricLabel"));
  caption->setAlignment(Qt::AlignCenter);
  column->addWidget(caption);
  return tile;
}

}  // namespace

QWidget *build(const GroupHeroCardInput &input, QWidget *parent) {
  const ThemeColors colors = AppTheme::current();
  auto *card = new QFrame(parent);
  card->setObjectName(QStringLiteral("groupHeroCard"));
  setStyleRole(card, StyleRole::card);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);

  auto *header = new QHBoxLayout;
  auto *icon = new QLabel(card);
  // The pixmap is drawn at the card's pixel ratio to stay sharp on dense screens, and keeps the
  // colour it was drawn with.
  icon->setPixmap(Icons::pixmap(QStringLiteral("groups"), colors.primary, 30, card->devicePixelRatioF()));
  header->addWidget(icon, 0, Qt::AlignTop);
  auto *titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto *name = new ElidedLabel(bidi::rightToLeftLine(input.group.name), card);
  name->setObjectName(QStringLiteral("heroGroupName"));
  setTextRole(name, TextRole::title);
  titles->addWidget(name);
  const QString labels = labelsLine(input.group);
  // With both labels blank no line is added, so the header does not keep an empty row under the
  // name.
  if (!labels.isEmpty()) {
    auto *line = captionLabel(bidi::rightToLeftLine(labels), card);
    line->setObjectName(QStringLiteral("heroGroupLabels"));
    titles->addWidget(line);
  }
  // The stretch gives the titles the spare width and pushes the edit button to the far end.
  header->addLayout(titles, 1);
  auto *edit = new QPushButton(card);
  edit->setObjectName(QStringLiteral("heroEditGroup"));
  edit->setToolTip(QStringLiteral(u"تعديل بيانات المجموعة"));
  edit->setFixedSize(38, 38);
  edit->setCursor(Qt::PointingHandCursor);
  applyAccentLook(edit, colors.primary, AccentLook::tinted, QStringLiteral("edit"), 19);
  // The callback is copied into the handler because the input may be gone by the time of the
  // click. It is called without a check, so onEdit must be set; the same holds for onPickDate
  // below.
  QObject::connect(edit, &QPushButton::clicked, edit, [onEdit = input.onEdit] { onEdit(); });
  header->addWidget(edit, 0, Qt::AlignTop);
  column->addLayout(header);

  // The date keeps its left-to-right order inside the Arabic line.
  auto *dateChip = new QPushButton(dateChipText(bidi::isolateLeftToRight(input.dateKey), input.dateIsToday), card);
  dateChip->setObjectName(QStringLiteral("attendanceDateChip"));
  dateChip->setCursor(Qt::PointingHandCursor);
  dateChip->setLayoutDirection(Qt::RightToLeft);
  applyAccentLook(dateChip, colors.primary, AccentLook::tinted, QStringLiteral("arrow_drop_down"), 14);
  QObject::connect(dateChip, &QPushButton::clicked, dateChip, [onPick = input.onPickDate] { onPick(); });
  column->addWidget(dateChip, 0, Qt::AlignLeading);

  // The counts belong to the day in dateKey, while the average further down is taken from the
  // group without a date. Choosing another day can change the former but not the latter.
  const AttendanceDayCounts counts = group_attendance_view::countDay(input.group, input.dateKey);
  auto *metrics = new QHBoxLayout;
  metrics->setSpacing(8);
  // The four tiles are added with no stretch of their own, so the row shares its width by their
  // size hints and policies.
  metrics->addWidget(metricTile(QStringLiteral("metricStudents"), QString::number(counts.students),
                                QStringLiteral(u"الطلاب"), colors.primary, card));
  metrics->addWidget(metricTile(QStringLiteral("metricPresent"), QString::number(counts.present),
                                QStringLiteral(u"حاضر"), QColor(ThemeAccents::emerald), card));
  metrics->addWidget(metricTile(QStringLiteral("metricAbsent"), QString::number(counts.absent), QStringLiteral(u"غائب"),
                                QColor(BrandColors::red), card));
  metrics->addWidget(metricTile(QStringLiteral("metricAverage"), averageText(input.group), QStringLiteral(u"المتوسط"),
                                QColor(ThemeAccents::brightIndigo), card));
  column->addLayout(metrics);
  return card;
}

}  // namespace group_hero_card
