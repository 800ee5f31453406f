// The studio's small store in the preferences: which teaching track is active, the school
// track's next lesson (one slot plus a remembered manual position per grade) and how often each
// tool was opened. Every grade id is read as one of the nine curriculum grades first.
//
// A stored ranking or by-grade map that cannot be read is kept aside under its ".unreadable"
// key and the studio goes on with the defaults: it never stops the tab, and the next write
// starts the entry afresh.
#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

#include "studio/studio_next_lesson.h"
#include "studio/teacher_teaching_track.h"

struct StudioToolItem;

// Tool id to use count, in the order the ids were first counted.
using StudioUsageCounts = QList<std::pair<QString, int>>;

class TeacherStudioPreferences {
 public:
  static const QString usageKey;       // "studio_tool_usage_v1"
  static const QString trackKey;       // "studio_teaching_track_v1"
  static const QString nextGradeKey;   // "studio_next_grade_v1"
  static const QString nextUnitKey;    // "studio_next_unit_v1"
  static const QString nextLessonKey;  // "studio_next_lesson_v1"
  static const QString byGradeKey;     // "studio_next_lessons_by_grade_v1"

  static TeacherTeachingTrack loadTeachingTrack();
  static void saveTeachingTrack(TeacherTeachingTrack track);

  // The position the studio opens on: the stored slot's grade, else the preferred grade, else
  // "prep3", at that grade's remembered or calendar position.
  static StudioNextLesson loadNextLesson();
  static StudioNextLesson loadNextLessonForGrade(const QString &gradeId);
  // Stores the position as given; with persistManualForGrade the grade remembers it too.
  static void saveNextLesson(const QString &gradeId, int unitNumber, int lessonNumber,
                             bool persistManualForGrade = true);
  // Forgets the grade's manual position and stores its calendar position, which it returns.
  static StudioSchedulePosition resetGradeToSchedule(const QString &gradeId);
  // The calendar's lesson for this week.
  static StudioSchedulePosition schedulePosition(const QString &gradeId);
  // Keeps a unit within the grade's units and a lesson within that unit's lessons.
  static StudioGradePosition clampToGradeBounds(const QString &gradeId, int unitNumber, int lessonNumber);

  static StudioUsageCounts loadUsageCounts();
  // One more use of the tool; the counts after it (with the increment even when the store
  // could not be written).
  static StudioUsageCounts recordToolUsage(const QString &toolId);
  static int usageCount(const StudioUsageCounts &counts, const QString &toolId);
  // At most four tools, most used first; ties by the preferred order, then catalogue order.
  static QList<StudioToolItem> topTools(const QList<StudioToolItem> &tools, const StudioUsageCounts &counts,
                                        const QSet<QString> &excluded, const QStringList &preferred);
  // The ids the track's stage already offers and the track's order for tools without uses.
  static QSet<QString> excludedTools(TeacherTeachingTrack track);
  static QStringList preferredTools(TeacherTeachingTrack track);

 private:
  static QList<std::pair<QString, StudioGradePosition>> decodeByGradeMap();
  static void writeByGradeMap(const QList<std::pair<QString, StudioGradePosition>> &map);
};
