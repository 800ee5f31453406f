#include "games_screens/wheel_label_turn.h"

#include <cmath>

WheelLabelTurn wheelLabelTurn(double screenDegrees) {
  double turn = std::fmod(screenDegrees, 360.0);
  if (turn < 0) turn += 360.0;
  // A radius pointing into the left half (straight up and down included on the right) would
  // show its label upside down.
  if (turn > 90.0 && turn < 270.0) return {turn - 180.0, true};
  return {turn > 270.0 ? turn - 360.0 : turn, false};
}
