// The teacher's exam generator screen: the workspace around one exam being edited.
#pragma once
#include <QWidget>

#include "exam_generator/ai_exam_generator_page_state.h"

class AiExamGeneratorPage : public QWidget {
  Q_OBJECT
 public:
  explicit AiExamGeneratorPage(AiExamGeneratorInputs inputs, QWidget *parent = nullptr);
  ~AiExamGeneratorPage() override;

  AiExamGeneratorPageState &pageState() { return *state_; }

 private:
  AiExamGeneratorPageState *state_;
};
