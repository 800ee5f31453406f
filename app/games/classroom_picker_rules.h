// The student picker's choices that need no screen: which teacher group a grade and a day
// preselect, and the names typed for a draw.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct TeacherGroup;

class ClassroomPickerRules {
 public:
  // The preferred id when a group has it; else the first group of the grade meeting on the
  // day, else the first of the grade, else (only with weekdayWithoutGrade, as the games page
  // asks) the first meeting on the day; else the first group; none without groups.
  static std::optional<QString> chooseGroup(const QList<TeacherGroup> &groups,
                                            const std::optional<QString> &preferredId, const QString &gradeId,
                                            const QDate &today, bool weekdayWithoutGrade);
  // The pieces between line breaks, commas and Arabic commas, trimmed, empty ones dropped.
  static QStringList splitQuickNames(const QString &text);
};
