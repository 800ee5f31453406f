// One question of the English quiz's built-in pool: its stage and skill, the question, its
// options with the index of the right one, and the Arabic explanation. The study tools' quiz
// asks it; the AI teacher's matcher searches it for a pasted question.
#pragma once
#include <QString>
#include <QStringList>

struct QuizQuestion {
  QString stage;
  QString skill;
  QString q;
  QStringList options;
  int correctIndex = 0;
  QString explanationAr;
};
