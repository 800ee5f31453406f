// The AI exam sheet: the teacher types or picks a topic and the AI service writes a whole exam
// of the current grade, which replaces the exam on screen once it fits the grade's paper. A
// failure keeps the form, the typed topic and the exam, and says why. Without AI set up the
// sheet only explains that.
#pragma once
#include <QPointer>

#include "exam_generator/exam_scroll_sheet.h"

class AiExamGeneratorPageState;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class AiExamGeneratorSheet : public ExamScrollSheet {
  Q_OBJECT

 public:
  explicit AiExamGeneratorSheet(AiExamGeneratorPageState &page, QWidget *parent = nullptr);

  QLineEdit *topicField() const { return topic_; }
  QPushButton *generateButton() const { return generate_; }
  QLabel *errorLabel() const { return error_; }
  bool isBusy() const;

  void generate();

 private:
  void followWait();

  QPointer<AiExamGeneratorPageState> page_;
  QWidget *form_ = nullptr;
  QLineEdit *topic_ = nullptr;
  QPushButton *generate_ = nullptr;
  QLabel *error_ = nullptr;
};

namespace exam_generator {
void showAiExamGeneratorDialog(AiExamGeneratorPageState &page, QWidget *host);
}  // namespace exam_generator
