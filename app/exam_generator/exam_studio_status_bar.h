// The status line heading every preview, recomputed at every change of the page.
#pragma once
#include <QWidget>

class AiExamGeneratorPageState;
class ElidedLabel;
class QLabel;
class QPushButton;

class ExamStudioStatusBar : public QWidget {
 public:
  ExamStudioStatusBar(AiExamGeneratorPageState &page, bool isDark, QWidget *parent = nullptr);

  QString text() const;
  QPushButton *autoFitButton() const { return autoFit_; }

 private:
  void refresh();
  void autoFitCrowdedPages();

  AiExamGeneratorPageState &page_;
  bool isDark_;
  QLabel *icon_;
  ElidedLabel *text_;
  QPushButton *autoFit_;
  QString measuredKey_;
};
