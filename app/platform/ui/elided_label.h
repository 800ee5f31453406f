// A one-line label that cuts its text with an ellipsis instead of growing past its space;
// the full text stays available as the tooltip.
#pragma once
#include <QLabel>

class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

  void setFullText(const QString &text);
  const QString &fullText() const { return full_; }

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

 private:
  void refit();

  QString full_;
};
