// A label of one line (or of a few, when asked) that cuts its text with an ellipsis to the width
// it is given, instead of pushing its layout wider. The full text stays readable as the tooltip.
#pragma once
#include <QLabel>

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

  void setFullText(const QString &text);
  QString fullText() const { return full_; }
  // The text wraps over at most `lines` lines, the last of them cut (1, the default, is one line).
  void setLineCount(int lines);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void elide();
  QString measured() const;
  QString full_;
  int lines_ = 1;
};
