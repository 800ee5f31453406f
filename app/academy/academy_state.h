// One loaded academy: the teacher's document and `appConfig`, the student's portal summary when
// the code found one, and the teacher's exams and notes; with what the portal derives from it
// each time it is used (switches, colour, name, the two gates, the student's grade, unit and
// lesson, the grade filter and the learning tools the teacher left on).
#pragma once
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "academy/academy_portal_record.h"
#include "online_exams/online_exam_summary.h"
#include "platform/core/json.h"

struct AcademyTool {
  QString key;  // "games", "dictionary", "dictation", "qbank", "ai"
  QString title;
  QString sub;
  QString icon;
  QColor color;
};

struct AcademyState {
  QString teacherId;
  std::optional<Json> teacher;
  Json appConfig = Json::object();
  std::optional<AcademyPortal> portal;
  QList<OnlineExamSummary> exams;
  QList<AcademyNote> notes;

  bool hasTeacher() const { return teacher.has_value(); }
  // A key present counts as on only when it holds the boolean true; an absent key gives def.
  bool flag(const QString &key, bool def = true) const;
  QString configText(const char *key) const;
  QString teacherText(const char *key) const;
  // True only when the teacher's document holds the boolean true.
  bool isTeacherVerified() const;
  // Navy while no teacher is loaded, then the teacher's colour (navy when unreadable).
  QColor screenColor() const;
  QString appName() const;
  std::optional<QDateTime> studentValidUntil() const;
  bool isSubscriptionExpired(const QDateTime &now) const;
  bool isLockedForUnregisteredStudent() const;
  // The slug the gate and the body reload with: the stored appSlug, else the teacher's id.
  QString gateSlug() const;

  std::optional<QString> studentName() const;
  int studentUnitNumber() const;
  int studentLessonNumber() const;
  std::optional<QString> studentGradeId() const;
  // True when there is no student, every grade is asked for, or either grade is unrecognised.
  bool matchesStudentGrade(const QString &text, bool showAllGrades) const;
  QList<OnlineExamSummary> shownExams(bool showAllGrades) const;
  QList<AcademyNote> shownNotes(bool showAllGrades) const;
  // The tools the teacher left on, in their fixed order.
  QList<AcademyTool> tools() const;
  // The tool of that id (any letter case) when the teacher left it on.
  std::optional<AcademyTool> enabledTool(const QString &toolId) const;
};
