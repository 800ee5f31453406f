// One student of a teacher's group: attendance per class date, grades, participation points,
// fee status, the teacher's note and the portal code. A value: a change builds a new record
// with copyWith and replaces it in the group's list.
#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "platform/core/json.h"
#include "teacher_groups/attendance_by_date.h"
#include "teacher_groups/student_grade_entry.h"

// The fields copyWith may replace; an empty optional keeps the record's value. The id never
// changes.
struct GroupStudentChanges {
  std::optional<QString> name;
  std::optional<QString> parentPhone;
  std::optional<int> bonusPoints;
  std::optional<AttendanceByDate> attendanceByDate;
  std::optional<QList<StudentGradeEntry>> grades;
  std::optional<QString> studentCode;
  std::optional<QString> teacherNote;
  std::optional<QString> feeStatus;
  std::optional<QString> portalSecret;
};

struct GroupStudent {
  QString id;
  QString name;
  QString parentPhone;
  int bonusPoints = 0;
  // Class date ("2026-12-05") to the stored mark ("present", "absent", "late" or any text).
  AttendanceByDate attendanceByDate;
  QList<StudentGradeEntry> grades;  // oldest first
  QString studentCode;              // the short code as stored ("ST-" and four digits), or empty
  QString teacherNote;
  QString feeStatus;  // empty, "paid", "due" or "exempt"
  // The random part of the full code that opens the student's portal summary; given at the
  // first save of the ledger that finds it empty, never changed afterwards.
  QString portalSecret;

  // Tolerant reading (see StudentGradeEntry). Throws LedgerFormatError when a number, the
  // attendance map or the grades list holds another kind of value.
  static GroupStudent fromJson(const Json &map);
  // Keys id, name, parentPhone, bonusPoints, attendanceByDate, grades, studentCode, teacherNote,
  // feeStatus, portalSecret; under studentCode the effective code, so a derived code is stored
  // from the first save on and no longer follows the id or the name.
  Json toJson() const;

  GroupStudent copyWith(const GroupStudentChanges &changes) const;
  // One more participation point, as the card's star and the random picker give it: no bound but
  // the field's own, where it stays (never wraps). The classroom picker's point goes through the
  // store, which stops at 9999.
  GroupStudent withOneMoreBonusPoint() const;

  // Entries marked present or late.
  int presentCount() const;
  int absentCount() const;
  // Every recorded class, whatever its mark.
  int totalSessions() const;
  // presentCount / totalSessions x 100, unrounded; 100 with no recorded class.
  double attendancePercent() const;
  // The mean of the grades' percents, unrounded; 0 without grades.
  double averageScorePercent() const;

  // The stored code trimmed and in upper case, else "ST-" and four digits derived from the id
  // and the name (the same on every device).
  QString effectiveStudentCode() const;
  // The code a parent types and links carry: the effective code with the secret
  // ("ST-4821-K7QFM-2XD9P"); the effective code alone while the student has no secret yet.
  QString fullStudentCode() const;

  bool operator==(const GroupStudent &) const = default;
};
