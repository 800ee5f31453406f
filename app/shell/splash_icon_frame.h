// The splash's app icon: the icon with rounded corners inside a rounded amber frame that
// casts a soft shadow on the gradient behind it.
#pragma once
#include <QPixmap>
#include <QWidget>

class SplashIconFrame : public QWidget {
 public:
  explicit SplashIconFrame(QWidget *parent = nullptr);

  static constexpr int iconSide = 108;
  static constexpr int padding = 6;
  static constexpr qreal borderWidth = 2.5;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  // Built once per device pixel ratio: the splash repaints under its fade.
  QPixmap icon_;
};
