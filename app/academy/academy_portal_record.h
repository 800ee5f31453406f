// What the academy shows of the student's portal summary and of the teacher's notes, read once
// when the academy loads: texts trimmed (missing empty), figures as numbers with their defaults
// when missing or of another kind.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

struct AcademyPortal {
  QString name;
  QString studentCode;
  QString gradeId;
  QString gradeLabel;
  QString groupName;
  QString feeStatus;
  QString teacherNote;
  QString validUntil;
  QStringList badges;
  bool hasGrades = false;
  double attendancePercent = 100;
  double averageScorePercent = 0;
  // Whole parts; a missing number, or one no int holds (a count below 0, a place below 1), reads
  // as the default.
  int bonusPoints = 0;
  int groupRank = 1;
  int groupSize = 1;
  int currentUnitNumber = 1;
  int currentLessonNumber = 1;

  static AcademyPortal fromMap(const Json &data);
};

// A teacher's post that carries a PDF note.
struct AcademyNote {
  QString text;
  QString pdfTitle;
  QString pdfLink;  // the attached address, else the older drive address
  std::optional<QString> targetGrade;

  static AcademyNote fromMap(const Json &post);
};
