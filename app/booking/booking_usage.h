// The booking actions the app's usage figures count ("open_sheet", "booking_submitted"), with
// the teacher's slug. The figures belong to the shell, which sets the counter at start-up;
// until then, and in programs without the shell, nothing is counted.
#pragma once
#include <QString>
#include <functional>

namespace booking_usage {
using Counter = std::function<void(const QString &action, const QString &teacherSlug)>;
void setCounter(Counter counter);
void count(const QString &action, const QString &teacherSlug);
}  // namespace booking_usage
