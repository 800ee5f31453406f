// The studio home's stage card: the toggle between the two teaching tracks and the active
// track's body, the school's next lesson or the active private group's.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "studio/teacher_studio_home_state.h"

class QWidget;

struct StudioStageActions {
  // The school track.
  std::function<void()> showLessonPicker;
  std::function<void()> openSchoolTimetable;
  std::function<void(int tab)> launchPrepStudio;  // counts prep_plan, weekly_assessment or flashcards
  std::function<void()> launchLessonGame;
  // The private-groups track.
  std::function<void(const TeacherGroup &group)> showGroupPicker;
  std::function<void()> openGroupsSchedule;
  std::function<void(const TeacherGroup &group)> startGroupLesson;
  std::function<void(const TeacherGroup &group)> launchGroupDictation;
  std::function<void(const TeacherGroup &group)> launchGroupRevisionSheet;
  std::function<void()> launchGroupAssignments;
  std::function<void()> openGroupsTab;
};

// Today's school periods as the strip shows them: how many, and "<class> (<ordinal>)" of the
// first three.
struct StudioTodayPeriods {
  int count = 0;
  QStringList firstThree;
};

namespace studio_stage {
QWidget *stageCard(TeacherStudioHomeState *state, const QDate &today, const StudioTodayPeriods &periods,
                   const StudioStageActions &actions, QWidget *parent);
QWidget *schoolTrackBody(TeacherStudioHomeState *state, const StudioTodayPeriods &periods,
                         const StudioStageActions &actions, QWidget *parent);
QWidget *privateGroupsTrackBody(TeacherStudioHomeState *state, const QDate &today, const StudioStageActions &actions,
                                QWidget *parent);
// "حصصك اليوم بالمدرسة (5): 1/A (1st) • ..." or the prompt to enter the timetable.
QString timetableStripText(const StudioTodayPeriods &periods);
}  // namespace studio_stage
