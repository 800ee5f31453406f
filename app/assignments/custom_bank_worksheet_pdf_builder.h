// The teacher's private bank as an A4 worksheet: a title banner, the numbered questions with
// their first four choices or a writing line, then the model answer key with the notes.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include "assignments/custom_teacher_question.h"

class CustomBankWorksheetPdfBuilder {
 public:
  // "My_Custom_Bank_Worksheet.pdf".
  static const QString fileName;
  // "ورقة عمل من بنك أسئلة المعلم (n سؤال)".
  static QString worksheetTitle(int questionCount);
  // Laid out on a worker thread; empty when the layout failed (logged).
  static QCoro::Task<QByteArray> buildPdfBytes(QList<CustomTeacherQuestion> questions, QString teacherName,
                                               QString title);
};
