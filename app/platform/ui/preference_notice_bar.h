// What the preference store tells the user (a damaged settings file, a save that failed, a
// stored value kept aside), shown over whichever page is in front. A page that reads several
// stores may raise several notices at once: one that comes while the bar still shows earlier
// ones joins them on their bar, so none hides another.
#pragma once
#include <QString>

namespace preference_notice_bar {
inline constexpr int kShownMs = 8000;  // long enough to read a two-line sentence
void show(const QString &message);
// A problem told before that is over (the changes a failed save kept are saved now): a bar of its
// own, not one of the problems.
void showResolved(const QString &message);
}  // namespace preference_notice_bar
