// One block in the editor list: its number (Q1, Q2 ... or "قسم" for a section note), type, marks,
// title and a summary, with duplicate and delete buttons. The number badge starts a drag.
#pragma once
#include "platform/ui/card_frame.h"

#include "free_exam/free_exam_project.h"

class FreeExamBuilderPage;

class FreeExamBlockCard : public CardFrame {
 public:
  static constexpr const char *dragMime = "application/x-tarnavelo-free-exam-block";

  FreeExamBlockCard(FreeExamBuilderPage &page, int index, const QString &numberText, QWidget *parent = nullptr);

  // "4 فقرة • مرفق صورة 📷 • 5 كلمات مساعدة"
  static QString summaryOf(const FreeExamBlock &block);

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  FreeExamBuilderPage &page_;
  int index_;
  QWidget *badge_;
  QPoint pressAt_;
};
