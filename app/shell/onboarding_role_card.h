// One of the two account-type cards of the first-run screen, tappable as a whole: an icon tile
// in the card's colour, the title with a chevron at its end, a pill-shaped tag and the
// description.
#pragma once
#include <QAbstractButton>
#include <QColor>

#include "services/user_role.h"

struct OnboardingRoleCardLook {
  UserRole role;
  QColor color;
  QString icon;
  QString title;
  QString tag;
  QString description;
  bool dark = false;
};

class OnboardingRoleCard : public QAbstractButton {
  Q_OBJECT

 public:
  explicit OnboardingRoleCard(const OnboardingRoleCardLook &look, QWidget *parent = nullptr);

  UserRole role() const { return role_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  UserRole role_;
  QColor color_;
  bool dark_;
};
