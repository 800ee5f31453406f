// The cover of a teacher's page as a strip: a preset's gradient, or the cover picture drawn
// to cover the strip (an inline value or an address); anything else is the first preset.
#pragma once
#include <QImage>
#include <QWidget>

class TeacherCoverStrip : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherCoverStrip(QWidget *parent = nullptr);
  void setCoverValue(const QString &value);
  // What is drawn: a preset id, or "picture".
  QString drawnAs() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QString value_;
  QImage picture_;
  int generation_ = 0;
};
