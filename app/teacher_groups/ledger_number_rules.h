// What each number of the ledger holds: the one rule behind the field that types it (the fee
// dialog, the grades dialog) and the store that reads it back. A stored number outside its rule
// reads as the field's default, and the group or student holding it is kept aside whole, as a
// value of the wrong kind is: it is never clamped or wrapped to fit.
#pragma once
#include <QString>
#include <climits>

#include "platform/core/typed_number.h"

namespace ledger_numbers {

// A group's monthly fee in pounds, with its decimals: never negative, and at most a million (a
// fee beyond that is a slip of the keyboard, and the totals must stay exact).
inline const QString monthlyFeeName = QStringLiteral(u"قيمة الاشتراك الشهري");
inline constexpr NumberRule monthlyFee{.most = 1000000};

// A score or the maximum of a grade: never negative; a score above the maximum is kept as typed
// (a bonus), past ten thousand it is a slip of the keyboard. A maximum of 0 is taken (the grade
// then counts 0%). An empty field is no score.
inline constexpr NumberRule gradeNumber{.most = 10000, .optional = true};

// The unit a group is on and the lesson within it, counted from 1; no curriculum has a thousand.
inline constexpr NumberRule position{.most = 1000, .least = 1, .wholeOnly = true};

// Participation points: a count, moved one at a time and never below 0.
inline constexpr NumberRule bonusPoints{.most = INT_MAX, .wholeOnly = true};

}  // namespace ledger_numbers
