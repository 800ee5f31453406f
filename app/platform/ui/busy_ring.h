// The kit's small turning ring for work that runs (a save, an upload, a page's first load): an
// arc going round in the colour asked, the theme's primary when none is. It turns only while it
// is on screen. A button shows one through setButtonBusy: in place of its icon beside a busy
// text, or alone where its text was.
#pragma once
#include <QColor>
#include <QWidget>

class QAbstractButton;
class QPainter;
class QTimer;

class BusyRing : public QWidget {
  Q_OBJECT
 public:
  explicit BusyRing(int diameter, QWidget *parent = nullptr);

  // An invalid colour goes back to the theme's primary.
  void setColor(const QColor &color);
  QSize sizeHint() const override;

  // The ring as it stands at `angle` (degrees), inside `box`.
  static void paint(QPainter &painter, const QRectF &box, const QColor &color, int angle);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

 private:
  int diameter_;
  QColor color_;
  int angle_ = 0;
  QTimer *turn_;
};

// While busy the button cannot be pressed and shows the turning ring: beside `busyText` when
// one is given, alone in place of its text otherwise. Its text and icon belong to the ring until
// it is taken off again; then the button has its own text, icon and enabled state back. The
// ring is drawn in `color`, or in the theme's disabled text colour (the colour a disabled
// button's text reads in) when none is given.
void setButtonBusy(QAbstractButton *button, bool busy, const QString &busyText = {}, const QColor &color = {});
bool isButtonBusy(const QAbstractButton *button);
