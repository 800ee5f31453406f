// The root of the window: the desktop frame around the root navigator, themed from the
// theme value and restyled whenever it changes. It starts on the splash.
#pragma once
#include <QLocale>
#include <QWidget>

class Navigator;

class VespraApp : public QWidget {
  Q_OBJECT
 public:
  explicit VespraApp(QWidget *parent = nullptr);
  Navigator *navigator() const { return navigator_; }
  // Arabic, Egypt.
  static QLocale appLocale();

 protected:
  bool event(QEvent *event) override;

 private:
  void registerBundleFonts();

  Navigator *navigator_;
  bool fontsRegistered_ = false;
};
