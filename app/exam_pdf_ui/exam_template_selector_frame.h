// The modal window around the template chooser: it covers the calling window with a dimmed
// backdrop and centres the chooser in it, at most 620 x 740, kept 20 from the sides and 24
// from top and bottom, no taller than its content. A click on the backdrop or Esc rejects it.
#pragma once
#include <QDialog>
#include <QPixmap>
#include <QPointer>

class ExamTemplateSelectorView;

class ExamTemplateSelectorFrame : public QDialog {
 public:
  ExamTemplateSelectorFrame(QWidget *parent, ExamTemplateSelectorView *view);

  ExamTemplateSelectorView *view() const { return view_; }

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  void coverHost();
  void placeView();

  QPointer<QWidget> host_;
  // The host as it looked when the chooser opened, drawn dimmed under it.
  QPixmap backdrop_;
  ExamTemplateSelectorView *view_;
};
