// One design in the template chooser: symbol, title with its short-name badge, English feature
// line, description and selection mark. Clicking anywhere on it reports its template.
#pragma once
#include <QLabel>
#include <QVariantAnimation>
#include <QWidget>

#include "exam_pdf/exam_template_type.h"

class ExamTemplateIconTile;

class ExamTemplateCard : public QWidget {
  Q_OBJECT

 public:
  ExamTemplateCard(ExamTemplateType type, bool selected, QWidget *parent = nullptr);

  ExamTemplateType templateType() const { return type_; }
  bool isSelected() const { return selected_; }
  // Restyles the content at once; fill, border and shadow follow over a short animation.
  void setSelected(bool selected);

 signals:
  void clicked(ExamTemplateType type);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  void applyContentLook();

  ExamTemplateType type_;
  bool selected_;
  double emphasis_;  // 0 = plain card, 1 = selected card
  QVariantAnimation animation_;
  ExamTemplateIconTile *tile_;
  QLabel *title_;
  QLabel *english_;
  QLabel *description_;
  QWidget *mark_;
};
