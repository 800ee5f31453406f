// The bar under every layout: save the PDF, print A4, share. While an output runs the save
// button shows a spinner; the others stay tappable and say why they wait.
#pragma once
#include <QWidget>

class AiExamGeneratorPageState;
class QToolButton;
class QTimer;

class ExamBottomActionBar : public QWidget {
 public:
  explicit ExamBottomActionBar(AiExamGeneratorPageState &page, QWidget *parent = nullptr);

 private:
  void restyle();
  void refresh();

  AiExamGeneratorPageState &page_;
  QToolButton *save_;
  QToolButton *print_;
  QToolButton *share_;
  QTimer *spin_;
  int spinAngle_ = 0;
};
