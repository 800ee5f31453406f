// The status line heading every preview, recomputed at every change of the page.
#pragma once
#include <QWidget>

#include "exam_pdf/exam_quality_validator.h"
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
  // "تفاصيل" for a valid exam that fits its pages, else "فحص": opens the audit of the report shown.
  QPushButton *detailsButton() const { return details_; }

 private:
  void refresh();
  void restyle();
  void autoFitCrowdedPages();

  AiExamGeneratorPageState &page_;
  exam_generator::StudioStatusKind kind_ = exam_generator::StudioStatusKind::valid;
  QLabel *icon_;
  ElidedLabel *text_;
  QPushButton *autoFit_;
  QPushButton *details_;
  ExamQualityReport report_;
  QString measuredKey_;
};
