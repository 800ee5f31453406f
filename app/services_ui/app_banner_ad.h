// The banner slot some screens carry as their bottom bar. The desktop loads no advertisement,
// so the slot takes no room and shows nothing.
#pragma once
#include <QWidget>

class AppBannerAd : public QWidget {
  Q_OBJECT
 public:
  explicit AppBannerAd(QWidget *parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("appBannerAd"));
    setFixedHeight(0);
  }
  bool isLoaded() const { return false; }
};
