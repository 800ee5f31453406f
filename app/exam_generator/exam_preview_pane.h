// The preview: the status line, the row of preview modes (the mode is also what every output
// contains), the expand button outside the guided studio, and the live A4 pages.
#pragma once
#include <QList>
#include <QWidget>

#include "exam_pdf/exam_pdf_documents.h"

class AiExamGeneratorPageState;
class ExamPreviewRenderer;
class QPushButton;
class QToolButton;

class ExamPreviewPane : public QWidget {
 public:
  // The full form fills guided step 3 and the full-preview layout; the split view uses the other.
  ExamPreviewPane(AiExamGeneratorPageState &page, ExamPreviewRenderer &renderer, bool fullForm,
                  QWidget *parent = nullptr);

  static void choosePreviewMode(AiExamGeneratorPageState &page, ExamPdfExportMode mode);

 private:
  void restyle();
  void refresh();

  AiExamGeneratorPageState &page_;
  bool fullForm_;
  QToolButton *expand_ = nullptr;
  QWidget *divider_;
  QList<QPushButton *> modePills_;
  QPushButton *script_;
  QPushButton *layout_;
  QWidget *controller_;
  QWidget *viewer_;
  QWidget *scriptCard_;
};
