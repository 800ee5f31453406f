#include "assignments_screens/assignment_honor_hand_over.h"
#include "platform/core/number_forms.h"
#include "worksheets/unit_revision_data_loader.h"

#include <algorithm>
#include <cmath>

namespace assignment_honor_hand_over {
double percentage(const AssignmentResultEntry &entry) {
  return entry.total > 0 ? static_cast<double>(entry.score) / entry.total * 100.0 : 0.0;
}

int wholePercent(const AssignmentResultEntry &entry) { return static_cast<int>(std::floor(percentage(entry) + 0.5)); }

QString scoreText(const AssignmentResultEntry &entry) {
  return number_forms::fraction(entry.score, entry.total) + number_forms::percentAfter(wholePercent(entry));
}

QString gradeAndUnit(const InteractiveAssignmentData &assignment) {
  return UnitRevisionDataLoader::gradeOptionFor(assignment.gradeId).title + QStringLiteral(u" • الوحدة ") +
         QString::number(assignment.unitNumber);
}

QList<AssignmentResultEntry> ranked(const QList<AssignmentResultEntry> &results) {
  QList<AssignmentResultEntry> sorted = results;
  std::stable_sort(sorted.begin(), sorted.end(), [](const AssignmentResultEntry &a, const AssignmentResultEntry &b) {
    return percentage(a) > percentage(b);
  });
  return sorted;
}

QList<CertificateRecipient> recipients(const InteractiveAssignmentData &assignment) {
  QList<CertificateRecipient> list;
  const QList<AssignmentResultEntry> sorted = ranked(assignment.results);
  for (int i = 0; i < sorted.size(); ++i) {
    CertificateRecipient r;
    r.name = sorted[i].studentName;
    r.achievement = QStringLiteral(u"المركز #") + QString::number(i + 1) + QString::fromUtf8(" • ") +
                    QString::number(wholePercent(sorted[i])) + QLatin1Char('%');
    r.group = gradeAndUnit(assignment);
    list << r;
  }
  return list;
}

QList<HonorBoardEntry> honorEntries(const InteractiveAssignmentData &assignment) {
  QList<HonorBoardEntry> list;
  const QList<AssignmentResultEntry> sorted = ranked(assignment.results);
  for (int i = 0; i < sorted.size(); ++i) {
    HonorBoardEntry e;
    e.rank = i + 1;
    e.name = sorted[i].studentName;
    e.scoreText = scoreText(sorted[i]);
    e.gradeLabel = percentage(sorted[i]) >= 85 ? QStringLiteral(u"امتياز") : QStringLiteral(u"متفوق");
    list << e;
  }
  return list;
}
}  // namespace assignment_honor_hand_over
