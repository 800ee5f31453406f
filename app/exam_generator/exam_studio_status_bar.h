// The status line heading every preview, recomputed at every change of the page.
#pragma once
#include <QWidget>

#include "exam_generator/exam_studio_status.h"

class AiExamGeneratorPageState;
class ElidedLabel;
class QLabel;
class QPushButton;

class ExamStudioStatusBar : public QWidget {
 public:
  explicit ExamStudioStatusBar(AiExamGeneratorPageState &page, QWidget *parent = nullptr);

  QString text() const;
  QPushButton *autoFitButton() const { return autoFit_; }

 private:
  void refresh();
  void restyle();
  void autoFitCrowdedPages();

  AiExamGeneratorPageState &page_;
  exam_generator::StudioStatusKind kind_ = exam_generator::StudioStatusKind::valid;
  QLabel *icon_;
  ElidedLabel *text_;
  QPushButton *autoFit_;
  QString measuredKey_;
};
