// The user's round picture in the sidebar footer: the photo when its address is a web address
// that loads, else the initial on the brand navy.
#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

class UserAvatarCircle : public QWidget {
  Q_OBJECT

 public:
  static constexpr int radius = 18;

  UserAvatarCircle(const QString &photoUrl, const QString &initial, QWidget *parent = nullptr);

  QString initial() const { return initial_; }
  // True once a picture has loaded and replaced the initial.
  bool showsPicture() const { return !picture_.isNull(); }

  // Only web addresses are fetched; a file name or another scheme keeps the initial.
  static bool isWebAddress(const QString &address);

 signals:
  void pictureLoaded();

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void load(const QString &address);

  QString initial_;
  QImage picture_;
};
