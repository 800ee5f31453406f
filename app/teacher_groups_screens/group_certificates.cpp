/*
 * Turns a teacher's group into the two lists the studio shows, one of certificates and one of
 * honour-board rows. The students are sorted on a copy, then a single pass gives each of them a
 * recipient and a board row with the same rank, so the two lists stay parallel. Opening the studio
 * builds both lists and moves them into the page.
 */
#include "teacher_groups_screens/group_certificates.h"

#include <algorithm>

#include "platform/core/arabic_count.h"
#include "teacher_groups/ledger_rounding.h"
#include "worksheets/certificates_and_honor_board_page.h"

namespace group_certificates {
namespace {
// An average from this percent up is honoured as excellent.
constexpr double kExcellentFrom = 85;

QString percentText(double value) { return ledger_rounding::wholeText(value) + QLatin1Char('%'); }
}  // namespace

QList<GroupStudent> ranked(const TeacherGroup &group) {
  QList<GroupStudent> students = group.students;
  std::stable_sort(students.begin(), students.end(), [](const GroupStudent &a, const GroupStudent &b) {
    // The comparison must stay strict: with >= two equal students would each come before the
    // other, which std::stable_sort does not allow.
    return a.averageScorePercent() > b.averageScorePercent();
  });
  return students;
}

Handoff build(const TeacherGroup &group) {
  Handoff handoff;
  handoff.contextTitle = group.name;
  // Without a grade label the certificate falls back to the group's name.
  const QString groupLabel = group.gradeLabel.isEmpty() ? group.name : group.gradeLabel;
  const QList<GroupStudent> students = ranked(group);
  for (qsizetype i = 0; i < students.size(); ++i) {
    const GroupStudent &student = students[i];
    // Rank is the position, so ties still get different ranks: averages 90, 90 and 80 become 1, 2
    // and 3.
    const int rank = static_cast<int>(i + 1);
    const double average = student.averageScorePercent();
    const double attendance = student.attendancePercent();

    CertificateRecipient recipient;
    recipient.name = student.name;
    recipient.achievement =
        QStringLiteral(u"المركز #") + QString::number(rank) + QStringLiteral(u" • متوسط ") + percentText(average);
    recipient.group = groupLabel;
    recipient.code = student.effectiveStudentCode();
    recipient.rank = rank;
    // One bonus point or more replaces the average as the score; at 0 the average is shown.
    recipient.scoreText =
        student.bonusPoints >= 1 ? arabicCount(student.bonusPoints, arabic_nouns::point) : percentText(average);
    // An average of 0 gives way to attendance: average 0 with attendance 90 prints 90%.
    recipient.percentText = average > 0 ? percentText(average) : percentText(attendance);
    handoff.recipients.append(recipient);

    // The title is chosen from the unrounded average: 85 earns the higher one, 84.9 does not.
    handoff.entries.append(HonorBoardEntry{
        rank, student.name, percentText(average) + QStringLiteral(u" | حضور ") + percentText(attendance),
        average >= kExcellentFrom ? QStringLiteral(u"امتياز") : QStringLiteral(u"متفوق")});
  }
  return handoff;
}

void open(const TeacherGroup &group) {
  Handoff handoff = build(group);
  CertificatesAndHonorBoardPage::openOnHonorBoard(handoff.contextTitle, std::move(handoff.recipients),
                                                  std::move(handoff.entries));
}

}  // namespace group_certificates
