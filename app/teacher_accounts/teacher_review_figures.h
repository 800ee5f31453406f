// The review figures on a teacher's profile: how many verified reviews it has and the sum of
// their stars. Only a review's own batch moves them (the count by one, the sum by its stars,
// naming the review it counts), as the store's rules check, so no writer sets them; the average
// shown is the sum over the count. Figures an older version wrote ("ratingAvg", "ratingCount")
// were set by the teacher's own device and are read by nothing.
#pragma once
#include "platform/core/json.h"

namespace teacher_review_figures {
inline constexpr const char *countField = "reviewCount";
inline constexpr const char *starsField = "reviewStarsSum";
inline constexpr const char *lastReviewField = "lastReviewId";

struct Figures {
  double average = 0;  // the sum over the count rounded to two decimals (a half up); 0 without reviews
  int count = 0;
};
// The figures of a teacher's profile; a count or sum that is not a whole number (or a negative
// one) counts as none.
Figures of(const Json &teacher);
}  // namespace teacher_review_figures
