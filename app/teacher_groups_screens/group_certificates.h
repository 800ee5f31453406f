// Handing a group's students, ranked by their average, to the certificates and honour-board
// studio: every student becomes a certificate recipient and an honour-board row.
#pragma once
#include <QList>
#include <QString>

#include "teacher_groups/teacher_group.h"
#include "worksheets/certificate_records.h"

namespace group_certificates {

struct Handoff {
  QString contextTitle;
  QList<CertificateRecipient> recipients;
  QList<HonorBoardEntry> entries;
};

// Students by average, best first; equal averages keep the group's order. Every student is
// included, also those without grades.
QList<GroupStudent> ranked(const TeacherGroup &group);
Handoff build(const TeacherGroup &group);
// Pushes the studio on its honour-board tab with the group's hand-off, on the root navigator.
void open(const TeacherGroup &group);

}  // namespace group_certificates
