#include "games/classroom_picker_rules.h"

#include "curriculum/comprehensive_curriculum_bank.h"
#include "platform/core/ecma_regex.h"
#include "teacher_groups/teacher_group.h"

std::optional<QString> ClassroomPickerRules::chooseGroup(const QList<TeacherGroup> &groups,
                                                         const std::optional<QString> &preferredId,
                                                         const QString &gradeId, const QDate &today,
                                                         bool weekdayWithoutGrade) {
  if (preferredId) {
    for (const TeacherGroup &group : groups) {
      if (group.id == *preferredId) return group.id;
    }
  }
  if (groups.isEmpty()) return std::nullopt;
  const QString grade =
      gradeId.trimmed().isEmpty() ? QString() : ComprehensiveCurriculumBank::normalizeGradeId(gradeId);
  const auto sameGrade = [&](const TeacherGroup &group) {
    return !grade.isEmpty() && ComprehensiveCurriculumBank::normalizeGradeId(group.effectiveGradeId()) == grade;
  };
  for (const TeacherGroup &group : groups) {
    if (sameGrade(group) && group.matchesWeekday(today)) return group.id;
  }
  for (const TeacherGroup &group : groups) {
    if (sameGrade(group)) return group.id;
  }
  if (weekdayWithoutGrade) {
    for (const TeacherGroup &group : groups) {
      if (group.matchesWeekday(today)) return group.id;
    }
  }
  return groups.first().id;
}

QStringList ClassroomPickerRules::splitQuickNames(const QString &text) {
  static const QRegularExpression separators = text::ecmaRegex(QStringLiteral(u"[\\n,،]+"));
  QStringList names;
  for (const QString &piece : text.split(separators)) {
    const QString name = piece.trimmed();
    if (!name.isEmpty()) names.append(name);
  }
  return names;
}
