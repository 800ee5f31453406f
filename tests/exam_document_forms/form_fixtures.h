// Small exams per grade family with hand-set selections, so a test can tell which item
// landed in which block. Every block is 100 points tall unless a test sets other heights.
#pragma once
#include <QStringList>
#include <ostream>

#include "exam_document/editable_exam_state.h"

// "<name>" with options "<name> a" .. "<name> d"; correct option index as given.
Json mcq(const QString &name, int correct = 0);
QList<Json> mcqs(const QString &prefix, int count);
// {"raw": "<prefix><k> (word).", "ans": "<prefix> answer <k>"} for k = 0..count-1.
QList<Json> rawItems(const QString &prefix, int count);
// {"q": "<prefix><k>", "ans": "<prefix> ans <k>"}.
QList<Json> questions(const QString &prefix, int count);
Json passage(int mcqCount, int openCount);

// A state for the grade with an empty unit and the fixed 100-point estimate.
EditableExamState emptyExam(const QString &gradeId, bool advanced = false);
// Exams with every section the grade's form reads filled with a few items.
EditableExamState primaryExam(const QString &gradeId);
EditableExamState preparatoryExam(const QString &gradeId);
EditableExamState secondaryExam(const QString &gradeId);
EditableExamState advancedExam(const QString &gradeId);

// "key | title | marks | items | default page" per block, for comparing a form with a table.
QStringList blockRows(const QList<ExamBlockItem> &blocks);
QStringList itemTexts(const ExamQuestionBlock &block);
const ExamBlockItem &blockOf(const QList<ExamBlockItem> &blocks, const QString &key);

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
