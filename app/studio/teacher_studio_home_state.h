// The studio home's state and operations, without widgets: the school-track position, the
// active track and private group, the usage counts, the dashboard summary, the pending
// bookings count and the stored teacher name. Every change emits changed(); a message the
// teacher should read (a step, a reset) comes as message(). Operations that wait go on only
// while this object lives; a position change is shown first and stored afterwards.
#pragma once
#include <QDate>
#include <QObject>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "studio/studio_tool_catalogue.h"
#include "studio/teacher_dashboard_summary.h"
#include "studio/teacher_studio_preferences.h"

class TeacherStudioHomeState : public QObject {
  Q_OBJECT
 public:
  explicit TeacherStudioHomeState(QObject *parent = nullptr);

  // The load the page starts once: positions, track, counts, summary, stored name, then the
  // preferred grade and the bookings count.
  QCoro::Task<> loadInitialState();
  // Figures and counts again (a pull, a closed screen, a moved group); the track and the
  // positions stay as they are.
  QCoro::Task<> refreshSummary();
  QCoro::Task<> refreshPendingBookingsCount();

  // Counts one use of the tool, shows the new counts, then opens it without waiting.
  void launchTool(const QString &toolId, const std::function<void()> &onOpen);

  // The school track.
  QCoro::Task<> setTeachingTrack(TeacherTeachingTrack track);
  QCoro::Task<> selectGradeBySchedule(QString gradeId);
  QCoro::Task<> syncCurrentGradeToSchedule();
  QCoro::Task<> updateNextLesson(int lessonNumber, int unitNumber, std::optional<QString> gradeId = std::nullopt);
  QCoro::Task<> advanceToNextLesson();
  QCoro::Task<> retreatToPreviousLesson();
  bool hasNextLesson() const;
  bool hasPreviousLesson() const;
  // The week shown plainly (at the calendar's position) or as a manual choice.
  bool showsScheduleWeek() const;

  // The private-groups track: the ledger's groups, those meeting on `date` first.
  QList<TeacherGroup> sortedStudioGroups(const QDate &date) const;
  std::optional<TeacherGroup> activeStudioGroup(const QDate &date) const;
  void setActiveGroupId(const QString &groupId);
  QCoro::Task<> advancePrivateGroupLesson(TeacherGroup group);
  QCoro::Task<> retreatPrivateGroupLesson(TeacherGroup group);
  // Writes the position into the ledger through its one writer, then reloads the figures.
  QCoro::Task<> updatePrivateGroupLesson(TeacherGroup group, QString gradeId, int lessonNumber, int unitNumber);
  static QString groupGradeId(const TeacherGroup &group);

  // The lesson the tools open on.
  StudioToolContext activeContext(const QDate &date) const;

  // The ribbon's tools for the active track.
  QList<StudioToolItem> topTools(const QList<StudioToolItem> &tools) const;

  const QString &gradeId() const { return gradeId_; }
  int unitNumber() const { return unitNumber_; }
  int lessonNumber() const { return lessonNumber_; }
  bool fromSchedule() const { return fromSchedule_; }
  TeacherTeachingTrack track() const { return track_; }
  const StudioUsageCounts &usageCounts() const { return usageCounts_; }
  const std::optional<TeacherDashboardSummary> &summary() const { return summary_; }
  int pendingBookingsCount() const { return pendingBookingsCount_; }
  const std::optional<QString> &storedTeacherName() const { return storedTeacherName_; }
  bool loaded() const { return loaded_; }

  // Tests place the state without the initial load.
  void setSummaryForTesting(TeacherDashboardSummary summary);
  void setPositionForTesting(const QString &gradeId, int unitNumber, int lessonNumber);

 signals:
  void changed();
  void message(const QString &text);

 private:
  void setPosition(const QString &gradeId, int unitNumber, int lessonNumber, bool fromSchedule);

  int pendingBookingsCount_ = 0;
  QString gradeId_ = QStringLiteral("prep3");
  int unitNumber_ = 1;
  int lessonNumber_ = 1;
  bool fromSchedule_ = true;
  TeacherTeachingTrack track_ = TeacherTeachingTrack::school;
  std::optional<QString> activeGroupId_;
  StudioUsageCounts usageCounts_;
  std::optional<TeacherDashboardSummary> summary_;
  std::optional<QString> storedTeacherName_;
  bool loaded_ = false;
};
