#include "studio_screens/studio_stage_card.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "studio_screens/studio_stage_parts.h"

namespace studio_stage {

QString timetableStripText(const StudioTodayPeriods &periods) {
  if (periods.count == 0) return QStringLiteral(u"جدول حصص المدرسة: اضغط لإدخال حصصك الرسمية وطباعته PDF");
  return QStringLiteral(u"حصصك اليوم بالمدرسة (%1): ").arg(periods.count) +
         periods.firstThree.join(QStringLiteral(u" • "));
}

QWidget *stageCard(TeacherStudioHomeState *state, const QDate &today, const StudioTodayPeriods &periods,
                   const StudioStageActions &actions, QWidget *parent) {
  auto *card = new CardFrame(parent, 18);
  card->setObjectName(QStringLiteral("studioStageCard"));
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 14);
  column->setSpacing(10);
  auto *toggle = new QHBoxLayout;
  toggle->setSpacing(8);
  const bool school = state->track() == TeacherTeachingTrack::school;
  QPointer<TeacherStudioHomeState> guarded(state);
  auto choose = [guarded](TeacherTeachingTrack track) {
    return [guarded, track] {
      if (guarded) runDetached(guarded->setTeachingTrack(track));
    };
  };
  QPushButton *schoolPill =
      trackTogglePill(AppTheme::current().primary, QStringLiteral("school"), QStringLiteral(u"مسار المدرسة"), school,
                      choose(TeacherTeachingTrack::school), card);
  schoolPill->setObjectName(QStringLiteral("studioTrackSchool"));
  QPushButton *groupsPill = trackTogglePill(QColor::fromRgb(ThemeAccents::emerald), QStringLiteral("groups"),
                                            QStringLiteral(u"مسار المجموعات والدروس"), !school,
                                            choose(TeacherTeachingTrack::privateGroups), card);
  groupsPill->setObjectName(QStringLiteral("studioTrackGroups"));
  toggle->addWidget(schoolPill, 1);
  toggle->addWidget(groupsPill, 1);
  column->addLayout(toggle);
  column->addWidget(school ? schoolTrackBody(state, periods, actions, card)
                           : privateGroupsTrackBody(state, today, actions, card));
  return card;
}

}  // namespace studio_stage
