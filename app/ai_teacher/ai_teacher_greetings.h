// What the AI teacher chat says before the user asks anything: the tip of the day, the welcome
// for a role, the role it assumes, and the quick prompts it offers. Pure functions of the
// application role, the preferred grade and the day, so they are read afresh at each use.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace ai_teacher_greetings {

inline const QString &studentRole() {
  static const QString r = QStringLiteral(u"طالب");
  return r;
}
inline const QString &teacherRole() {
  static const QString r = QStringLiteral(u"معلم");
  return r;
}
inline const QString &parentRole() {
  static const QString r = QStringLiteral(u"ولي أمر");
  return r;
}
// The three roles in their fixed order.
QStringList roles();
// Which of the three a role's word names; any other text reads as the student.
enum class ChatRole { student, teacher, parent };
ChatRole chatRoleOf(const QString &role);

bool isTeacherInstallation();
QString detectDefaultUserRole(const std::optional<QString> &initialRole);
// The heading, title, explanation, rule line and examples of the day's tip.
QString tipOfTheDay(const QDateTime &now);
QString welcomeMessageForRole(const QString &role);
QStringList quickPrompts(const QString &userRole);
// The prompt (in either spelling) that opens the exam generator on a teacher installation.
bool opensExamGenerator(const QString &text);

}  // namespace ai_teacher_greetings
