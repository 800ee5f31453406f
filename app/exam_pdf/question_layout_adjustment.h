// A teacher's nudge of one printed block: where it sits and how its text is sized.
#pragma once

struct QuestionLayoutAdjustment {
  double offsetY = 0.0;
  double offsetX = 0.0;
  double fontScaleDelta = 0.0;
  double lineSpacingDelta = 0.0;
  double passageFontScaleDelta = 0.0;
  double passageLineSpacingDelta = 0.0;

  // The all-zero value stands for "no adjustment".
  static const QuestionLayoutAdjustment &none() {
    static const QuestionLayoutAdjustment zero;
    return zero;
  }

  friend bool operator==(const QuestionLayoutAdjustment &, const QuestionLayoutAdjustment &) = default;
};
