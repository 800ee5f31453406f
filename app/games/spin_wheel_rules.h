// The prize wheel's rules apart from its drawing: eight sectors, where a spin lands, what a
// correct answer wins, the stars of a solo score and the question deck.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>

#include "games/game_content_bundle.h"

class SeededRandom;

struct WheelSector {
  QString label;
  int value;  // -2 marks the doubling sector
  QColor color;
};

class SpinWheelRules {
 public:
  static constexpr int spinDurationMs = 2800;
  static constexpr int doublingValue = -2;
  static const QList<WheelSector> &sectors();
  // The sector under the pointer at the angle (radians, growing clockwise).
  static int sectorIndexForAngle(double angle);
  // The eighth of a turn the angle is in, for the tick cue.
  static int tickSegment(double angle);
  // Four full turns and a random part of a fifth, u in [0, 1).
  static double spinEndAngle(double startAngle, double u);
  // The doubling sector wins the larger of 100 and the current score.
  static int prize(int sectorIndex, int currentScore);
  // 3 from 1000, 2 from 400, else 1.
  static int soloStars(int score);
  // Every question, options shuffled, then the deck shuffled.
  static QList<GameQuestionItem> buildDeck(const QList<GameQuestionItem> &mcqs, SeededRandom &random);
  // The ease-out cubic of a spin's progress.
  static double easeOut(double progress);
};
