/*
 * Reads one profile document by account id and fills in the name, claimed mark and picture shown
 * beside a writer's content, ending with an empty name when the document is missing or the read
 * throws.
 */
#include "community/writer_identity.h"

#include "community/community_log.h"
#include "platform/cloud/document_reference.h"
#include "platform/core/log.h"
#include "students/student_documents.h"
#include "teacher_accounts/teacher_document.h"

namespace writer_identity {

QCoro::Task<WriterIdentity> of(QString uid, bool asTeacher) {
  WriterIdentity who;
  if (uid.isEmpty()) co_return who;
  try {
    if (asTeacher) {
      const DocumentSnapshot teacher = co_await teacherDocument(uid).get();
      // The teacher flag is still false here: an id asked for as a teacher's but without that
      // document returns as a plain unnamed writer, and the student profile is not tried instead.
      if (!teacher.exists) co_return who;
      const QString claimed = json::string(teacher.data, "claimedTeacherName");
      who.teacher = true;
      who.name = !claimed.isEmpty() ? claimed : json::string(teacher.data, "displayName");
      // A verified account with no claimedTeacherName is shown by its displayName, so the mark
      // stays off for it.
      who.claimed = !claimed.isEmpty() && json::boolean(teacher.data, "isVerified");
      who.photoUrl = json::string(teacher.data, "photoUrl");
      co_return who;
    }
    const DocumentSnapshot student = co_await student_documents::of(uid).get();
    if (student.exists) who.name = json::string(student.data, "displayName");
  } catch (const std::exception &e) {
    // Shown unnamed: the store takes the app's fixed names from anybody.
    qCWarning(lcCommunity).noquote() << "writer_identity.of error:" << QString::fromUtf8(e.what());
  }
  co_return who;
}

QString unnamedParent() { return QStringLiteral(u"ولي أمر"); }

}  // namespace writer_identity
