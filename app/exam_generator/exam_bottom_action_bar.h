// The bar under every layout: save the PDF, print A4, share. Saving shows a spinner and
// cannot start twice; printing and sharing stay available meanwhile.
#pragma once
#include <QWidget>

class AiExamGeneratorPageState;
class QToolButton;
class QTimer;

class ExamBottomActionBar : public QWidget {
 public:
  ExamBottomActionBar(AiExamGeneratorPageState &page, bool isDark, QWidget *parent = nullptr);

 private:
  void refresh();

  AiExamGeneratorPageState &page_;
  QToolButton *save_;
  QTimer *spin_;
  int spinAngle_ = 0;
};
