// The sidebar's account footer, tappable as a whole: the avatar alone when collapsed; avatar,
// name, account line and a chevron when expanded.
#pragma once
#include <QAbstractButton>

class UserAvatarCircle;

struct SidebarAccountFooterLook {
  QString displayName;
  QString accountLine;
  QString photoUrl;
  QString initial;
  bool collapsed = false;
  bool dark = false;
};

class SidebarAccountFooter : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SidebarAccountFooter(const SidebarAccountFooterLook &look, QWidget *parent = nullptr);

  UserAvatarCircle *avatar() const { return avatar_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  UserAvatarCircle *avatar_;
  bool dark_;
};
