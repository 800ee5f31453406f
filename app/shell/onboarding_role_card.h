// One of the two account-type cards of the first-run screen, tappable as a whole: an icon tile
// in the card's colour, the title with a chevron at its end, a pill-shaped tag and the
// description.
#pragma once
#include <QAbstractButton>
#include <QColor>

struct OnboardingRoleCardLook {
  QString role;  // "student" or "teacher"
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

  const QString &role() const { return role_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QString role_;
  QColor color_;
  bool dark_;
};
