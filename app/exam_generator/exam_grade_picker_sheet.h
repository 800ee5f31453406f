// The grade sheet of the exam generator: the nine exam grades, the shown one marked. Tapping a
// different grade starts a new exam of its first unit; tapping the current one only closes.
#pragma once
#include <QList>
#include <QPointer>

#include "exam_generator/exam_scroll_sheet.h"

class AiExamGeneratorPageState;
class ExamPickerRow;

class ExamGradePickerSheet : public ExamScrollSheet {
  Q_OBJECT

 public:
  ExamGradePickerSheet(AiExamGeneratorPageState &page, const QString &selectedGradeId, QWidget *parent = nullptr);

  // In the order of the exam grades.
  const QList<ExamPickerRow *> &rows() const { return rows_; }

 private:
  void choose(const QString &gradeId);

  QPointer<AiExamGeneratorPageState> page_;
  QList<ExamPickerRow *> rows_;
};
