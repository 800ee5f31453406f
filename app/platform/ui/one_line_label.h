// A label of one line that keeps its whole text (text() gives it back whole) and paints it cut
// with an ellipsis at the width it is given, never mid-word without one; while it is cut, the
// whole text is its tooltip. A bar's title or a row's name uses it where a long text must not
// push its layout wider.
#pragma once
#include <QLabel>

class OneLineLabel : public QLabel {
  Q_OBJECT
 public:
  explicit OneLineLabel(const QString &text = {}, QWidget *parent = nullptr);

  // Whether the text is cut at the current width.
  bool isCut() const;

  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  QString shown() const;
  void retip();
};
