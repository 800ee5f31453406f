#include "block_fixtures.h"

ExamSubItem item(const QString &text, const QStringList &options) {
  ExamSubItem i;
  i.text = text;
  i.options = options;
  return i;
}

QStringList lettered(const QStringList &bodies) {
  QStringList options;
  const QString letters = QStringLiteral("abcde");
  for (qsizetype i = 0; i < bodies.size(); ++i) options.append(QString(letters[i]) + QStringLiteral(") ") + bodies[i]);
  return options;
}

ExamSubItem trueFalseItem(const QString &text) {
  ExamSubItem i = item(text);
  i.isTrueFalse = true;
  return i;
}

ExamSubItem lineItem(const QString &text) {
  ExamSubItem i = item(text);
  i.hasAnswerLine = true;
  return i;
}

ExamQuestionBlock block(int number, const QString &title, int marks, const QList<ExamSubItem> &items) {
  ExamQuestionBlock b;
  b.number = number;
  b.title = title;
  b.marks = marks;
  b.items = items;
  return b;
}

ExamQuestionBlock writingBlock(int number, int lines) {
  ExamQuestionBlock b = block(number, QString::number(number) + ". Write a paragraph about your school:", 4);
  b.writingLinesCount = lines;
  b.writingTopicHint = QStringLiteral("Guiding words: teachers - friends - classes");
  return b;
}

ExamQuestionBlock mcqBlock(int number, int count) {
  QList<ExamSubItem> items;
  for (int i = 0; i < count; ++i)
    items.append(item(
        QStringLiteral("He ....... to school every day."),
        {QStringLiteral("a) go"), QStringLiteral("b) goes"), QStringLiteral("c) went"), QStringLiteral("d) gone")}));
  return block(number, QString::number(number) + ". Choose the correct answer:", count, items);
}

TemplateLook modernClean() {
  return {QColor(0x00, 0xAC, 0xC1), true, false, false, QColor(0x0A, 0x25, 0x40), QColor(0xF4, 0xF8, 0xFB)};
}

TemplateLook ecoPhotocopy() { return {Qt::black, false, true, false, Qt::black, Qt::white}; }

TemplateLook juniorCreative() {
  return {QColor(0xE6, 0x51, 0x00), true, false, true, QColor(0x00, 0x89, 0x7B), QColor(0xFF, 0xFD, 0xF7)};
}
