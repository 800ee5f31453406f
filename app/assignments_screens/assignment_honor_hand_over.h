// An assignment's results as the certificates studio takes them: ranked by percentage,
// highest first, each with its place, as certificate recipients and honour-board entries.
#pragma once
#include <QList>

#include "assignments/interactive_assignment_data.h"
#include "worksheets/certificate_records.h"

namespace assignment_honor_hand_over {
// score / total x 100, 0 when total is not above 0.
double percentage(const AssignmentResultEntry &entry);
// The percentage as a whole number, a half going up.
int wholePercent(const AssignmentResultEntry &entry);
// "2 / 3 (67%)".
QString scoreText(const AssignmentResultEntry &entry);
// The grade and unit the assignment is for, as a pupil reads them: "الصف الأول الإعدادي (English
// 7) • الوحدة 4" (never the stored id).
QString gradeAndUnit(const InteractiveAssignmentData &assignment);
// A copy sorted by percentage, highest first (equal ones keep their order).
QList<AssignmentResultEntry> ranked(const QList<AssignmentResultEntry> &results);
QList<CertificateRecipient> recipients(const InteractiveAssignmentData &assignment);
QList<HonorBoardEntry> honorEntries(const InteractiveAssignmentData &assignment);
}  // namespace assignment_honor_hand_over
