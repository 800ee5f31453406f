// The school track's body: the grade ribbon, the next lesson with its week, today's periods,
// the progress through the grade, the lesson box and the preparation and game actions.
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "curriculum/curriculum_map_service.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "studio/studio_lesson_texts.h"
#include "studio_screens/studio_stage_card.h"
#include "studio_screens/studio_stage_parts.h"

namespace studio_stage {

namespace {

// The school's colour: the theme's primary, which stays readable on the dark surface.
QColor schoolAccent() { return AppTheme::current().primary; }

QWidget *gradeRibbon(TeacherStudioHomeState *state, QWidget *parent) {
  const QColor kSchoolAccent = schoolAccent();
  auto *chips = new QWidget(parent);
  auto *row = new QHBoxLayout(chips);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  QPointer<TeacherStudioHomeState> guarded(state);
  for (const CurriculumGradeMap &grade : CurriculumMapService::allGradeMaps()) {
    const bool current = grade.gradeId == state->gradeId();
    const QString label = studio_texts::shortGradeLabel(grade.gradeId, grade.titleAr);
    auto *chip = new QPushButton(current ? QStringLiteral(u"● ") + label : label, chips);
    chip->setObjectName(QStringLiteral("studioGradeChip_") + grade.gradeId);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setMinimumHeight(32);
    applyAccentLook(chip, kSchoolAccent, current ? AccentLook::filled : AccentLook::outlined, {}, 16);
    QObject::connect(chip, &QPushButton::clicked, chips, [guarded, id = grade.gradeId] {
      if (guarded) runDetached(guarded->selectGradeBySchedule(id));
    });
    row->addWidget(chip);
  }
  row->addStretch(1);
  auto *scroll = new QScrollArea(parent);
  makeScrollTransparent(scroll);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(chips);
  scroll->setFixedHeight(chips->sizeHint().height() + 14);
  return scroll;
}
}  // namespace

QWidget *schoolTrackBody(TeacherStudioHomeState *state, const StudioTodayPeriods &periods,
                         const StudioStageActions &actions, QWidget *parent) {
  const QColor kSchoolAccent = schoolAccent();
  auto *body = new QWidget(parent);
  body->setObjectName(QStringLiteral("studioSchoolBody"));
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(gradeRibbon(state, body));

  const QString grade = state->gradeId();
  const int unit = state->unitNumber();
  const int lesson = state->lessonNumber();
  const int week = CurriculumMapService::currentAcademicWeek();
  auto *header = new QHBoxLayout;
  auto *titles = new QVBoxLayout;
  titles->addWidget(textLabel(QStringLiteral(u"حصتي القادمة"), TextRole::subtitle, body));
  const QString gradeTitle = CurriculumMapService::gradeMapFor(grade).titleAr;
  auto *weekLine =
      captionLabel(gradeTitle + (state->showsScheduleWeek() ? QStringLiteral(u" • الأسبوع %1").arg(week)
                                                            : QStringLiteral(u" • مخصّص (الأسبوع %1)").arg(week)),
                   body);
  weekLine->setObjectName(QStringLiteral("studioSchoolWeekLine"));
  titles->addWidget(weekLine);
  header->addLayout(titles, 1);
  auto *change = new QPushButton(QStringLiteral(u"تغيير"), body);
  change->setObjectName(QStringLiteral("studioSchoolChange"));
  applyAccentLook(change, kSchoolAccent, AccentLook::outlined, QStringLiteral("arrow_drop_down"), 14);
  QObject::connect(change, &QPushButton::clicked, body, [show = actions.showLessonPicker] {
    if (show) show();
  });
  header->addWidget(change, 0, Qt::AlignTop);
  column->addLayout(header);

  auto *strip = new QPushButton(body);
  strip->setObjectName(QStringLiteral("studioTimetableStrip"));
  strip->setFlat(true);
  strip->setCursor(Qt::PointingHandCursor);
  applyAccentLook(strip, kSchoolAccent, AccentLook::tinted, {}, 10);
  auto *stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(10, 6, 10, 6);
  auto *stripText = new ElidedLabel(timetableStripText(periods), strip);
  stripText->setObjectName(QStringLiteral("studioTimetableStripText"));
  stripText->setAttribute(Qt::WA_TransparentForMouseEvents);
  stripLayout->addWidget(stripText);
  strip->setMinimumHeight(36);
  QObject::connect(strip, &QPushButton::clicked, body, [open = actions.openSchoolTimetable] {
    if (open) open();
  });
  column->addWidget(strip);

  const CurriculumLessonProgress progress = CurriculumMapService::lessonProgress(grade, unit, lesson);
  column->addWidget(progressRow(studio_texts::progressText(QStringLiteral(u"الدرس "), progress), progress.fraction,
                                kSchoolAccent, body));

  QPointer<TeacherStudioHomeState> guarded(state);
  const studio_texts::LessonCaption caption = studio_texts::lessonCaption(grade, unit, lesson);
  LessonBox box;
  box.firstLine = caption.first;
  box.secondLine = caption.second;
  if (const std::optional<CurriculumLesson> found = CurriculumMapService::lessonFor(grade, unit, lesson))
    if (!found->objectives.isEmpty())
      box.objective =
          bidi::rightToLeftMark(QStringLiteral(u"الهدف: ") + bidi::isolateOwnDirection(found->objectives.constFirst()));
  box.hasPrevious = state->hasPreviousLesson();
  box.hasNext = state->hasNextLesson();
  box.previousTooltip = QStringLiteral(u"الدرس السابق");
  box.nextTooltip = QStringLiteral(u"تم الشرح ← الدرس التالي");
  box.onPrevious = [guarded] {
    if (guarded) runDetached(guarded->retreatToPreviousLesson());
  };
  box.onNext = [guarded] {
    if (guarded) runDetached(guarded->advanceToNextLesson());
  };
  box.onCaption = actions.showLessonPicker;
  column->addWidget(lessonBox(box, kSchoolAccent, body));

  auto *prep = new QPushButton(QStringLiteral(u"تحضير الدرس التلقائي (PDF)"), body);
  prep->setObjectName(QStringLiteral("studioPrepPlan"));
  prep->setMinimumHeight(44);
  applyAccentLook(prep, QColor::fromRgb(ThemeAccents::deepTeal), AccentLook::filled, QStringLiteral("article"));
  QObject::connect(prep, &QPushButton::clicked, body, [launch = actions.launchPrepStudio] {
    if (launch) launch(0);
  });
  column->addWidget(prep);
  auto *tiles = new QHBoxLayout;
  tiles->setSpacing(8);
  auto *weekly = tonalLessonButton(
      QColor::fromRgb(ThemeAccents::amber), QStringLiteral("check_circle"), QStringLiteral(u"تقييم الأسبوع"),
      [launch = actions.launchPrepStudio] {
        if (launch) launch(1);
      },
      body);
  weekly->setObjectName(QStringLiteral("studioWeeklyAssessment"));
  auto *cards = tonalLessonButton(
      kSchoolAccent, QStringLiteral("view_carousel"), QStringLiteral(u"بطاقات الكلمات"),
      [launch = actions.launchPrepStudio] {
        if (launch) launch(2);
      },
      body);
  cards->setObjectName(QStringLiteral("studioFlashcards"));
  auto *game = tonalLessonButton(QColor::fromRgb(ThemeAccents::brightIndigo), QStringLiteral("shuffle"),
                                 QStringLiteral(u"لعبة الفصل"), actions.launchLessonGame, body);
  game->setObjectName(QStringLiteral("studioLessonGame"));
  tiles->addWidget(weekly, 1);
  tiles->addWidget(cards, 1);
  tiles->addWidget(game, 1);
  column->addLayout(tiles);
  return body;
}

}  // namespace studio_stage
