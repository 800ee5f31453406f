// The private-groups track's body: the invitation to make a first group, or the chips of the
// groups (today's first), the active group's header, progress and lesson box, the button that
// starts its lesson and three tools on its unit.
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "curriculum/curriculum_map_service.h"
#include "platform/core/bidi_text.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/chip_text.h"
#include "platform/ui/icons.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "studio/studio_lesson_texts.h"
#include "studio_screens/studio_stage_card.h"
#include "studio_screens/studio_stage_parts.h"

namespace studio_stage {

namespace {
const QColor kGroupsAccent = QColor::fromRgb(ThemeAccents::emerald);

QWidget *invitation(const StudioStageActions &actions, QWidget *parent) {
  auto *card = new CardFrame(parent, 14);
  card->setObjectName(QStringLiteral("studioGroupsInvitation"));
  card->setFill(CardFrame::fixed(kGroupsAccent, 0.08));
  card->setBorder(CardFrame::fixed(kGroupsAccent, 0.3));
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  auto *icon = new QLabel(card);
  icon->setPixmap(Icons::pixmap(QStringLiteral("groups"), kGroupsAccent, 32, card->devicePixelRatioF()));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  auto *title =
      textLabel(QStringLiteral(u"ابدأ مسار الدروس الخصوصية بإنشاء أول مجموعة"), TextRole::subtitle, card, true);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto *text = captionLabel(
      QStringLiteral(
          u"سيتابع التطبيق تقدم المنهج لكل مجموعة على حدة، ويعرض لك مجموعات اليوم، ويهيئ شيت التسميع والمراجعة بضغطة واحدة."),
      card, true);
  text->setAlignment(Qt::AlignCenter);
  column->addWidget(text);
  auto *create = new QPushButton(QStringLiteral(u"إنشاء أول مجموعة دروس خصوصية"), card);
  create->setObjectName(QStringLiteral("studioCreateFirstGroup"));
  create->setMinimumHeight(44);
  applyAccentLook(create, kGroupsAccent, AccentLook::filled, QStringLiteral("add"));
  QObject::connect(create, &QPushButton::clicked, card, [open = actions.openGroupsTab] {
    if (open) open();
  });
  column->addWidget(create);
  return card;
}

QWidget *groupChips(TeacherStudioHomeState *state, const QList<TeacherGroup> &sorted, const TeacherGroup &active,
                    const QDate &today, const StudioStageActions &actions, QWidget *parent) {
  auto *holder = new QWidget(parent);
  auto *outer = new QHBoxLayout(holder);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *chips = new QWidget(holder);
  auto *row = new QHBoxLayout(chips);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  QPointer<TeacherStudioHomeState> guarded(state);
  for (const TeacherGroup &group : sorted) {
    const bool meetsToday = group.matchesWeekday(today);
    const bool isActive = group.id == active.id;
    auto *chip = new QPushButton(chips);
    chip->setObjectName(QStringLiteral("studioGroupChip_") + group.id);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setMinimumHeight(32);
    applyAccentLook(chip, kGroupsAccent,
                    isActive ? AccentLook::filled : (meetsToday ? AccentLook::outlined : AccentLook::neutral), {}, 16);
    setChipText(chip, meetsToday ? QStringLiteral(u"● ") + group.name : group.name, 260,
                meetsToday ? QStringLiteral(u" (اليوم)") : QString());
    QObject::connect(chip, &QPushButton::clicked, chips, [guarded, id = group.id] {
      if (guarded) guarded->setActiveGroupId(id);
    });
    row->addWidget(chip);
  }
  row->addStretch(1);
  auto *scroll = new QScrollArea(holder);
  makeScrollTransparent(scroll);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(chips);
  scroll->setFixedHeight(chips->sizeHint().height() + 14);
  outer->addWidget(scroll, 1);
  auto *calendar = new QToolButton(holder);
  calendar->setObjectName(QStringLiteral("studioGroupsSchedule"));
  calendar->setToolTip(QStringLiteral(u"جدول المجموعات الأسبوعي"));
  applyAccentLook(calendar, kGroupsAccent, AccentLook::tinted, QStringLiteral("event"), 8);
  calendar->setFixedSize(34, 34);
  QObject::connect(calendar, &QToolButton::clicked, holder, [open = actions.openGroupsSchedule] {
    if (open) open();
  });
  outer->addWidget(calendar, 0, Qt::AlignTop);
  return holder;
}
}  // namespace

QWidget *privateGroupsTrackBody(TeacherStudioHomeState *state, const QDate &today, const StudioStageActions &actions,
                                QWidget *parent) {
  const QList<TeacherGroup> sorted = state->sortedStudioGroups(today);
  const std::optional<TeacherGroup> found = state->activeStudioGroup(today);
  if (!found) return invitation(actions, parent);
  const TeacherGroup &group = *found;
  auto *body = new QWidget(parent);
  body->setObjectName(QStringLiteral("studioGroupsBody"));
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(groupChips(state, sorted, group, today, actions, body));

  const QString grade = TeacherStudioHomeState::groupGradeId(group);
  const int unit = group.currentUnitNumber;
  const int lesson = group.currentLessonNumber;
  auto *header = new QHBoxLayout;
  auto *titles = new QVBoxLayout;
  auto *title = textLabel(
      bidi::rightToLeftLine(group.matchesWeekday(today) ? QStringLiteral(u"حصة اليوم • ") + group.name : group.name),
      TextRole::subtitle, body);
  title->setObjectName(QStringLiteral("studioGroupTitle"));
  titles->addWidget(title);
  QString line = CurriculumMapService::gradeMapFor(grade).titleAr + QStringLiteral(u" • ") +
                 arabicCount(group.students.size(), arabic_nouns::student);
  if (!group.scheduleLabel.trimmed().isEmpty()) line += QStringLiteral(u" • ") + group.scheduleLabel;
  titles->addWidget(captionLabel(bidi::rightToLeftLine(line), body));
  header->addLayout(titles, 1);
  auto *position = new QPushButton(QStringLiteral(u"موضع المنهج"), body);
  position->setObjectName(QStringLiteral("studioGroupPosition"));
  applyAccentLook(position, kGroupsAccent, AccentLook::outlined, {}, 14);
  QObject::connect(position, &QPushButton::clicked, body, [show = actions.showGroupPicker, group] {
    if (show) show(group);
  });
  header->addWidget(position, 0, Qt::AlignTop);
  column->addLayout(header);

  const CurriculumLessonProgress progress = CurriculumMapService::lessonProgress(grade, unit, lesson);
  column->addWidget(progressRow(studio_texts::progressText(QStringLiteral(u"تقدم المجموعة: "), progress),
                                progress.fraction, kGroupsAccent, body));

  QPointer<TeacherStudioHomeState> guarded(state);
  const studio_texts::LessonCaption caption = studio_texts::lessonCaption(grade, unit, lesson);
  LessonBox box;
  box.firstLine = caption.first;
  box.secondLine = caption.second;
  box.hasPrevious = CurriculumMapService::previousSequentialLesson(grade, unit, lesson).has_value();
  box.hasNext = CurriculumMapService::nextSequentialLesson(grade, unit, lesson).has_value();
  box.previousTooltip = QStringLiteral(u"الدرس السابق للمجموعة");
  box.nextTooltip = QStringLiteral(u"تم الشرح ← الدرس التالي للمجموعة");
  box.onPrevious = [guarded, group] {
    if (guarded) runDetached(guarded->retreatPrivateGroupLesson(group));
  };
  box.onNext = [guarded, group] {
    if (guarded) runDetached(guarded->advancePrivateGroupLesson(group));
  };
  box.onCaption = [show = actions.showGroupPicker, group] {
    if (show) show(group);
  };
  column->addWidget(lessonBox(box, kGroupsAccent, body));

  auto *start =
      new QPushButton(QStringLiteral(u"بدء حصة «") + group.name + QStringLiteral(u"» (الحضور والدرجات)"), body);
  start->setObjectName(QStringLiteral("studioStartGroupLesson"));
  start->setMinimumHeight(44);
  applyAccentLook(start, kGroupsAccent, AccentLook::filled, QStringLiteral("groups"));
  QObject::connect(start, &QPushButton::clicked, body, [launch = actions.startGroupLesson, group] {
    if (launch) launch(group);
  });
  column->addWidget(start);
  auto *tiles = new QHBoxLayout;
  tiles->setSpacing(8);
  auto *dictation = tonalLessonButton(
      QColor::fromRgb(ThemeAccents::deepTeal), QStringLiteral("check_box"), QStringLiteral(u"شيت تسميع A/B"),
      [launch = actions.launchGroupDictation, group] {
        if (launch) launch(group);
      },
      body);
  dictation->setObjectName(QStringLiteral("studioGroupDictation"));
  auto *capsule = tonalLessonButton(
      AppTheme::current().primary, QStringLiteral("view_agenda"), QStringLiteral(u"كبسولة الشرح"),
      [launch = actions.launchGroupRevisionSheet, group] {
        if (launch) launch(group);
      },
      body);
  capsule->setObjectName(QStringLiteral("studioGroupCapsule"));
  auto *homework = tonalLessonButton(QColor::fromRgb(ThemeAccents::brightIndigo), QStringLiteral("badge"),
                                     QStringLiteral(u"واجب بالكود"), actions.launchGroupAssignments, body);
  homework->setObjectName(QStringLiteral("studioGroupAssignments"));
  tiles->addWidget(dictation, 1);
  tiles->addWidget(capsule, 1);
  tiles->addWidget(homework, 1);
  column->addLayout(tiles);
  return body;
}

}  // namespace studio_stage
