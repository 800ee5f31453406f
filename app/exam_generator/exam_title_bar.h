// The generator's title bar: the title with a one-line summary of the exam on the leading side,
// the layout switch and the studio's options menu on the trailing side.
#pragma once
#include "platform/ui/page_app_bar.h"

class AiExamGeneratorPageState;
class ElidedLabel;
class QToolButton;

class ExamTitleBar : public PageAppBar {
 public:
  ExamTitleBar(AiExamGeneratorPageState &page, QWidget *parent = nullptr);

  // "6th Primary (English 6) • 30 Marks • Model A"
  static QString summaryLine(const AiExamGeneratorPageState &page);

 private:
  void restyle();
  void refresh();

  AiExamGeneratorPageState &page_;
  ElidedLabel *summary_;
  QToolButton *layoutSwitch_;
  QToolButton *options_;
};
