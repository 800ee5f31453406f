// The status line heading every preview, recomputed at every change of the page.
#pragma once
#include <QWidget>

class AiExamGeneratorPageState;
class ElidedLabel;
class QLabel;

class ExamStudioStatusBar : public QWidget {
 public:
  ExamStudioStatusBar(AiExamGeneratorPageState &page, bool isDark, QWidget *parent = nullptr);

  QString text() const;

 private:
  void refresh();

  AiExamGeneratorPageState &page_;
  bool isDark_;
  QLabel *icon_;
  ElidedLabel *text_;
  QString measuredKey_;
};
