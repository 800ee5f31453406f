// A teacher's nudge of one printed block: where it sits and how its text is sized.
#pragma once
#include <optional>

// The values copyWith replaces; the ones left empty are copied unchanged.
struct QuestionLayoutChanges {
  std::optional<double> offsetY, offsetX, fontScaleDelta, lineSpacingDelta, passageFontScaleDelta,
      passageLineSpacingDelta;
};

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

  // A new value with the given fields replaced: adjustment.copyWith({.offsetY = 4}).
  QuestionLayoutAdjustment copyWith(const QuestionLayoutChanges &changes) const {
    return {changes.offsetY.value_or(offsetY),
            changes.offsetX.value_or(offsetX),
            changes.fontScaleDelta.value_or(fontScaleDelta),
            changes.lineSpacingDelta.value_or(lineSpacingDelta),
            changes.passageFontScaleDelta.value_or(passageFontScaleDelta),
            changes.passageLineSpacingDelta.value_or(passageLineSpacingDelta)};
  }

  friend bool operator==(const QuestionLayoutAdjustment &, const QuestionLayoutAdjustment &) = default;
};
