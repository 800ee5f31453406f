// The daily tips the AI teacher greets its user with: one short English point a day for each
// grade key, and a list of teaching-method tips for teachers. The tips are authored content,
// read once from the app's resources.
#pragma once
#include <QList>
#include <QString>
#include <optional>

struct EnglishTip {
  QString title;
  QString ruleLine;
  QString explanationAr;
  QString examples;  // "• " lines separated by line breaks
  QString tag;
  QString gradeKey;  // "teacher" for the teachers' tips
};

// The teachers' list with the flag set; otherwise the list of the grade's key.
const QList<EnglishTip> &getCurriculumTipsForGrade(const QString &gradeId, bool forTeacher);
// One of the fourteen tip keys (s3 ... p1, kg, general); anything unknown is "s3".
QString normalizeCurriculumTipGradeId(const std::optional<QString> &gradeId);
// The Arabic title of the id's key. forTeacher absent follows the application role, which the
// caller hands in (the curriculum does not read the shell's state itself).
QString getCurriculumGradeTitle(const QString &gradeId, std::optional<bool> forTeacher,
                                bool applicationRoleIsTeacher = false);
// The fourteen keys in table order.
const QStringList &curriculumTipGradeKeys();
