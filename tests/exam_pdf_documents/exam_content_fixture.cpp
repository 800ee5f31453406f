#include "exam_content_fixture.h"

namespace fixture {

namespace {

ExamQuestionBlock block(const QString &letter, int number, int items) {
  ExamQuestionBlock b;
  b.number = number;
  b.title = questionTitle(letter, number);
  b.marks = 5;
  for (int i = 1; i <= items; ++i) {
    ExamSubItem item;
    item.text = QStringLiteral("%1. The children ..... in the garden every morning.").arg(i);
    item.options = {QStringLiteral("a) play"), QStringLiteral("b) plays"), QStringLiteral("c) played"),
                    QStringLiteral("d) playing")};
    b.items.append(item);
  }
  return b;
}

QString answerKey() {
  QStringList lines{QStringLiteral("OFFICIAL MODEL ANSWER & MARKING SCHEME (2026/2027)"),
                    QStringLiteral("Grade: 6th Primary"), QStringLiteral("Total: 30 Marks"),
                    QStringLiteral("=========================="), QString()};
  for (int q = 1; q <= 6; ++q) {
    lines.append(QStringLiteral("%1. Choose the correct answer").arg(q));
    for (int i = 1; i <= 9; ++i) lines.append(QStringLiteral("%1. (b) plays — one mark").arg(i));
    lines.append(QStringLiteral("3) الإجابة الصحيحة هي الحديقة"));
    lines.append(QString());
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString questionTitle(const QString &modelLetter, int number) {
  return QStringLiteral("Question %1 of model %2").arg(number).arg(modelLetter);
}

ExamDocumentContent examContent(const QString &modelLetter) {
  ExamDocumentContent c;
  ExamHeaderData &h = c.header;
  h.teacherName = QStringLiteral("Mona Adel");
  h.teacherPhone = QStringLiteral("0100 555 1234");
  h.schoolName = QStringLiteral("Nile Language School");
  h.unitTitle = QStringLiteral("Unit 3: Healthy Food");
  h.gradeTermLine = QStringLiteral("6th Primary • First Term 2026/2027");
  h.gradeHeader = QStringLiteral("6th Primary");
  h.timeAllowed = QStringLiteral("2 Hours");
  h.totalMarks = 30;
  h.studentNameLabel = QStringLiteral("Student Name");
  h.classLabel = QStringLiteral("Class");
  h.footerMessage = QStringLiteral("Good luck");
  h.gradeEn = QStringLiteral("6th Primary (English 6)");
  h.unitEn = QStringLiteral("Unit 3: Healthy Food");
  h.termEn = QStringLiteral("First Term 2026/2027");
  h.visibility.showGrade = h.visibility.showUnit = h.visibility.showTerm = h.visibility.showTeacher =
      h.visibility.showMarks = h.visibility.showSchoolName = true;
  h.visibility.showTeacherInFooter = h.visibility.showPhoneInFooter = true;
  c.page1Blocks = {block(modelLetter, 1, 4), block(modelLetter, 2, 3)};
  c.page2Blocks = {block(modelLetter, 3, 4)};
  c.extraPages = {{block(modelLetter, 4, 2)}};
  c.modelAnswerText = answerKey();
  c.listeningScript = QStringLiteral("Sam: What do you eat for breakfast?\nMai: I eat eggs and bread.");
  return c;
}

}  // namespace fixture
