// The status line heading every preview, recomputed at every change of the page.
#pragma once
#include <QWidget>

#include "exam_pdf/exam_quality_validator.h"

class AiExamGeneratorPageState;
class ElidedLabel;
class QLabel;
class QPushButton;

class ExamStudioStatusBar : public QWidget {
 public:
  ExamStudioStatusBar(AiExamGeneratorPageState &page, bool isDark, QWidget *parent = nullptr);

  QString text() const;
  QPushButton *autoFitButton() const { return autoFit_; }
  // "تفاصيل" for a valid exam that fits its pages, else "فحص": opens the audit of the report shown.
  QPushButton *detailsButton() const { return details_; }

 private:
  void refresh();
  void autoFitCrowdedPages();

  AiExamGeneratorPageState &page_;
  bool isDark_;
  QLabel *icon_;
  ElidedLabel *text_;
  QPushButton *autoFit_;
  QPushButton *details_;
  ExamQualityReport report_;
  QString measuredKey_;
};
