// A child's portal document read with its defaults, for the hub's card and the report:
// missing figures take their stated defaults, list elements that are not objects read as
// empty objects, texts are cleaned of emoji.
#pragma once
#include <QList>
#include <QString>

#include "platform/core/json.h"

struct PortalGrade {
  QString title;
  double score = 0;
  double maxScore = 10;
  double percent = 0;
};

struct PortalAttendance {
  QString date;
  QString status;  // "present", "absent", "late" or empty (present)
};

struct PortalValues {
  QString name;
  QString gradeLabel;
  QString groupName;
  QString teacherNote;
  QString feeStatus;
  double attendancePercent = 100;
  double averagePercent = 0;
  int presentCount = 0;
  int absentCount = 0;
  int bonusPoints = 0;
  int groupRank = 1;
  int groupSize = 1;
  QList<PortalGrade> grades;
  QList<PortalAttendance> attendance;

  static PortalValues read(const Json &portal);
  // "غائب", "متأخر" or "حاضر".
  static QString statusLabel(const QString &status);
  // The last absence when it is the newest entry of the history (a fresh absence), else empty.
  QString freshAbsenceDate() const;
};
