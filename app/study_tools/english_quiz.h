// The English quiz's questions: the built-in pool of 80 (authored content, 20 per stage) and
// the pool of a stage and grade, the curriculum units' questions first; the quiz drawn from it
// by skill and count, and the result's figures.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "curriculum/quiz_question.h"
#include "curriculum_units/modern_unit_data.h"

namespace english_quiz {

inline const QString kAllSkills = QStringLiteral(u"الكل");
QString kindergartenStage();
QString primaryStage();
QString preparatoryStage();
QString secondaryStage();
// In the order the teacher's chips show them.
QStringList stages();
QString grammarSkill();
QString vocabularySkill();
QString skillsSkill();

const QList<QuizQuestion> &builtInPool();

// The stage of a preferred-grade id (kg, p1..p6, m1..m3, s1..s3, general); anything else is
// the secondary stage.
QString stageForGradeId(const QString &gradeId);
// The stage's default grade when a teacher picks the stage.
QString defaultGradeForStage(const QString &stage);

// The curriculum units' questions (none for kindergarten), then the stage's built-in rows;
// a question text is used once, whatever its letter case.
QList<QuizQuestion> buildFullPool(const QString &stage, const UnitList &units);
// The pool narrowed to the skill (the whole pool when no question has it), shuffled when a
// seed is given, and cut to the count.
QList<QuizQuestion> selectQuestions(QList<QuizQuestion> pool, const QString &skill, int count,
                                    std::optional<quint64> shuffleSeed = std::nullopt);

int percent(int score, int total);
QString resultMessage(int score, int total);
// The activity-log title of a finished quiz.
QString resultTitle(const QString &stage, const QString &skill);

}  // namespace english_quiz
