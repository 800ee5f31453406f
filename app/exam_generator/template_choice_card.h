// One exam design in the template and font sheet: its symbol in the design's colour, bold title
// and one-line description. The current design is tinted with its colour, framed in it and
// carries a check mark at its end.
#pragma once
#include <QAbstractButton>

#include "exam_pdf/exam_template_type.h"

class QLabel;

class TemplateChoiceCard : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TemplateChoiceCard(ExamTemplateType type, QWidget *parent = nullptr);

  ExamTemplateType templateType() const { return type_; }
  void setCurrent(bool current);
  bool isCurrent() const { return current_; }
  QString title() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  ExamTemplateType type_;
  bool current_ = false;
  QLabel *title_;
  QLabel *mark_;
};
