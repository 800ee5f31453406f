// A rounded square holding one template symbol, used by the chooser's cards and header band.
#pragma once
#include <QColor>
#include <QWidget>

#include "exam_pdf/exam_template_presentation.h"

class ExamTemplateIconTile : public QWidget {
  Q_OBJECT

 public:
  ExamTemplateIconTile(int side, int cornerRadius, QWidget *parent = nullptr);

  void setLook(ExamTemplateIcon icon, const QColor &fill, const QColor &iconColor);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int cornerRadius_;
  ExamTemplateIcon icon_ = ExamTemplateIcon::openBook;
  QColor fill_;
  QColor iconColor_;
};
