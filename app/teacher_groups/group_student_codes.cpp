#include "teacher_groups/group_student_codes.h"

#include <QRandomGenerator>
#include <algorithm>
#include <stdexcept>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/query.h"
#include "students/student_portal_code.h"
#include "teacher_groups/student_portal_summary.h"

namespace group_student_codes {

GroupStudent withTypedCode(const GroupStudent &student, const QString &typed) {
  const QString code = student_portal_code::normalize(typed);
  if (code.isEmpty()) return student.copyWith({.studentCode = QString()});
  if (student_portal_code::isFull(code)) {
    const QString shortCode = student_portal_code::shortCode(code);
    QString secret = code.mid(shortCode.size() + 1);
    secret.remove(QLatin1Char('-'));
    return student.copyWith({.studentCode = shortCode, .portalSecret = secret});
  }
  // Another short code is another student's key: its secret starts anew.
  const bool same = code == student.effectiveStudentCode();
  return student.copyWith({.studentCode = code, .portalSecret = same ? student.portalSecret : QString()});
}

QList<TeacherGroup> withPortalSecrets(QList<TeacherGroup> groups) {
  for (TeacherGroup &group : groups) {
    bool changed = false;
    QList<GroupStudent> students = group.students;
    for (GroupStudent &student : students) {
      // A full code stored whole (by another writer) is split into its two parts.
      if (student_portal_code::isFull(student.studentCode.trimmed().toUpper())) {
        student = withTypedCode(student, student.studentCode);
        changed = true;
      }
      if (student.portalSecret.isEmpty()) {
        student.portalSecret = student_portal_code::newSecret();
        changed = true;
      }
    }
    if (changed) group.students = students;
  }
  return groups;
}

QList<TeacherGroup> withStoredCodes(QList<TeacherGroup> groups) {
  groups = withPortalSecrets(std::move(groups));
  for (TeacherGroup &group : groups) {
    const bool settled = std::all_of(group.students.cbegin(), group.students.cend(),
                                     [](const GroupStudent &s) { return s.studentCode == s.effectiveStudentCode(); });
    if (settled) continue;
    QList<GroupStudent> students = group.students;
    for (GroupStudent &student : students) student.studentCode = student.effectiveStudentCode();
    group.students = students;
  }
  return groups;
}

QSet<QString> codesInUse(const QList<TeacherGroup> &groups) {
  QSet<QString> codes;
  for (const TeacherGroup &group : groups)
    for (const GroupStudent &student : group.students)
      codes.insert(student_portal_code::shortCode(student.effectiveStudentCode()));
  return codes;
}

QCoro::Task<QString> drawUniqueCode(QList<TeacherGroup> groups) {
  QSet<QString> taken = codesInUse(groups);
  // The signed-in teacher's summaries carry the codes issued outside the ledger (bookings).
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  if (user && !user->isAnonymous) {
    const QuerySnapshot portals =
        co_await Cloud::documents().collection(student_portal_summary::collectionPath(user->uid)).get();
    for (const DocumentSnapshot &doc : portals.docs) {
      const QString stored = doc.data.is_object() ? json::asText(doc.data.value("studentCode", Json())) : QString();
      if (!stored.trimmed().isEmpty())
        taken.insert(student_portal_code::shortCode(student_portal_code::normalize(stored)));
      // Summaries of older copies sit at the short code itself.
      if (doc.id.startsWith(QStringLiteral("ST-"))) taken.insert(student_portal_code::shortCode(doc.id));
    }
  }
  co_return student_portal_code::fullCode(freeShortCode(taken), student_portal_code::newSecret());
}

QString freeShortCode(const QSet<QString> &taken) {
  if (taken.size() >= 9000) {
    bool full = true;
    for (int n = 1000; n <= 9999 && full; ++n) full = taken.contains(QStringLiteral("ST-") + QString::number(n));
    if (full) throw std::runtime_error("every student code is taken");
  }
  QString code;
  do {
    code = QStringLiteral("ST-") + QString::number(1000 + QRandomGenerator::system()->bounded(9000));
  } while (taken.contains(code));
  return code;
}
}  // namespace group_student_codes
