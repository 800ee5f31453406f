// The pure rules of one run through an online exam: the questions as shown (options and order
// shuffled where the exam asks for it), which answers count as given, the option labels, and
// whether a text reads right to left.
#pragma once
#include <QList>
#include <QMap>
#include <QString>

#include "online_exams/online_exam_data.h"

class SeededRandom;

namespace online_exam_run {
// The exam's questions for one attempt. Only choice questions with two or more options have
// their options shuffled, and their correct index then follows the correct answer (0 when no
// option matches it); true/false and short answers keep theirs. The exam is not changed.
QList<OnlineExamQuestion> prepareQuestions(const OnlineExamData &exam, SeededRandom &random);
// An answer counts once it is not blank.
bool isAnswered(const QMap<QString, QString> &answers, const QString &questionId);
int answeredCount(const QList<OnlineExamQuestion> &questions, const QMap<QString, QString> &answers);
// "A".."E" for the first five options, then the position from 1; "T" then "F" for true/false.
QString optionLabel(OnlineExamQuestionType type, int index);
// At least one Arabic-block character (U+0600..U+06FF) and no fewer of them than Latin
// letters; nothing else is counted.
bool isMostlyArabic(const QString &text);
// "mm:ss" of a countdown.
QString clockText(int seconds);
}  // namespace online_exam_run
