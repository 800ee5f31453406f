// The template chooser: a header band in the selected design's colour, the five designs as
// cards and one confirm button. Clicking a card only changes the selection; the confirm
// button hands the selection to the action given at creation.
#pragma once
#include <QList>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <functional>

#include "exam_pdf/exam_template_type.h"

class ExamTemplateCard;
class ExamTemplateIconTile;

class ExamTemplateSelectorView : public QWidget {
  Q_OBJECT

 public:
  ExamTemplateSelectorView(ExamTemplateType initial, std::function<void(ExamTemplateType)> onSelected,
                           QWidget *parent = nullptr);

  ExamTemplateType selectedTemplate() const { return selectedTemplate_; }
  void select(ExamTemplateType type);

  QPushButton *confirmButton() const { return confirm_; }
  ExamTemplateCard *card(ExamTemplateType type) const;
  QScrollArea *list() const { return list_; }
  // The height the view takes when nothing has to scroll, at the given width.
  int naturalHeight(int width) const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void applySelection();

  ExamTemplateType selectedTemplate_;
  std::function<void(ExamTemplateType)> onSelected_;
  QWidget *header_;
  ExamTemplateIconTile *headerTile_;
  QScrollArea *list_;
  QWidget *cards_;
  QList<ExamTemplateCard *> cardList_;
  QWidget *buttonArea_;
  QPushButton *confirm_;
};
