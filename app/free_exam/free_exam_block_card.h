// One block in the editor list: its number (Q1, Q2 ... or "قسم" for a section note), type, marks,
// title and a summary, with duplicate and delete buttons. The number badge starts a drag.
#pragma once
#include "platform/ui/card_frame.h"

#include "free_exam/free_exam_project.h"

class FreeExamBuilderPage;
class QLabel;

class FreeExamBlockCard : public CardFrame {
  Q_OBJECT

 public:
  FreeExamBlockCard(FreeExamBuilderPage &page, int index, const QString &numberText, QWidget *parent = nullptr);

  // "4 فقرة • مرفق صورة 📷 • 5 كلمات مساعدة"
  static QString summaryOf(const FreeExamBlock &block);

  // What the card shows of its block: a card whose block still shows the same is kept when
  // the list changes, and only moves to its new place.
  struct Shown {
    FreeQuestionType type;
    qint64 marks;
    QString title;
    QString summary;
    bool operator==(const Shown &) const = default;
  };
  static Shown shownOf(const FreeExamBlock &block);
  const Shown &shown() const { return shown_; }
  int index() const { return index_; }
  // The card's block moved to another place in the list, or its number changed.
  void setPlace(int index, const QString &numberText);

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  void openEditor();
  FreeExamBuilderPage &page_;
  int index_;
  Shown shown_;
  QLabel *badge_;
};
