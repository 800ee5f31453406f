#include "games/spin_wheel_rules.h"

#include <QEasingCurve>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/theme_accents.h"
#include "platform/core/random.h"

const QList<WheelSector> &SpinWheelRules::sectors() {
  static const QList<WheelSector> list{
      {QStringLiteral(u"100 نقطة"), 100, QColor(ThemeAccents::blue)},
      {QStringLiteral(u"200 نقطة"), 200, QColor(ThemeAccents::emerald)},
      {QStringLiteral(u"300 نقطة"), 300, QColor(ThemeAccents::amber)},
      {QStringLiteral(u"500 نقطة"), 500, QColor(ThemeAccents::violet)},
      {QStringLiteral(u"هدية +150"), 150, QColor(0xEC4899)},
      {QStringLiteral(u"1000 نقطة"), 1000, QColor(ThemeAccents::alertRed)},
      {QStringLiteral(u"مضاعفة ×2"), doublingValue, QColor(ThemeAccents::skyBlue)},
      {QStringLiteral(u"فرصة مجانية"), 250, QColor(0x0D9488)},
  };
  return list;
}

int SpinWheelRules::sectorIndexForAngle(double angle) {
  constexpr double turn = 2 * std::numbers::pi;
  double within = std::fmod(angle, turn);
  if (within < 0) within += turn;
  const int k = std::clamp(static_cast<int>(std::floor(within / (std::numbers::pi / 4))), 0, 7);
  return (8 - k) % 8;
}

int SpinWheelRules::tickSegment(double angle) {
  return static_cast<int>(std::floor(angle / (2 * std::numbers::pi) * 8));
}

double SpinWheelRules::spinEndAngle(double startAngle, double u) {
  return startAngle + 8 * std::numbers::pi + std::clamp(u, 0.0, 1.0) * 2 * std::numbers::pi;
}

int SpinWheelRules::prize(int sectorIndex, int currentScore) {
  const int value = sectors().value(sectorIndex).value;
  return value == doublingValue ? std::max(100, currentScore) : value;
}

int SpinWheelRules::soloStars(int score) { return score >= 1000 ? 3 : score >= 400 ? 2 : 1; }

QList<GameQuestionItem> SpinWheelRules::buildDeck(const QList<GameQuestionItem> &mcqs, SeededRandom &random) {
  QList<GameQuestionItem> deck;
  for (const GameQuestionItem &q : mcqs) deck.append(q.withShuffledOptions(random));
  random.shuffle(deck);
  return deck;
}

double SpinWheelRules::easeOut(double progress) {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
    return c;
  }();
  return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}
