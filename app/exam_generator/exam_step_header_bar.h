// The guided studio's three step tabs: setup, questions, A4 preview. The open step is filled
// dark blue, the steps before it show as done, and any tab can be opened at any time.
#pragma once
#include <QList>
#include <QWidget>

class AiExamGeneratorPageState;
class ExamStepTab;

class ExamStepHeaderBar : public QWidget {
 public:
  explicit ExamStepHeaderBar(AiExamGeneratorPageState &page, QWidget *parent = nullptr);

  // Opens a step as a tap on its tab does.
  static void openStep(AiExamGeneratorPageState &page, int step);

 private:
  void refresh();

  AiExamGeneratorPageState &page_;
  QList<ExamStepTab *> tabs_;
};
