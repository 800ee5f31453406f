// The cloud collections of the online exams, for the service's own files.
#pragma once
#include "online_exams/online_exam_service.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/documents.h"

namespace online_exam_collections {
inline CollectionReference exams() {
  return Cloud::documents().collection(QString::fromLatin1(OnlineExamService::examsCollection));
}
inline CollectionReference posts() {
  return Cloud::documents().collection(QString::fromLatin1(OnlineExamService::postsCollection));
}
inline CollectionReference codes() {
  return Cloud::documents().collection(QString::fromLatin1(OnlineExamService::codesCollection));
}
// The one document of an exam's sealed answer key.
inline DocumentReference answerKeyOf(const QString &examId) {
  return exams()
      .doc(examId)
      .collection(QString::fromLatin1(OnlineExamService::answerKeyCollection))
      .doc(QStringLiteral("answers"));
}
// The sealed questions of an exam with a passcode, each under the key of its code.
inline CollectionReference sealedOf(const QString &examId) {
  return exams().doc(examId).collection(QString::fromLatin1(OnlineExamService::sealedCollection));
}
inline CollectionReference submissionsOf(const QString &examId) {
  return exams().doc(examId).collection(QString::fromLatin1(OnlineExamService::submissionsCollection));
}
// The owner's write to a link-only exam's post, with what a post stored before such posts
// stopped naming their exam cleared: the post is readable by anybody, the exam only by its link.
inline Json postUpdateNamingNoExam(const OnlineExamData &exam, Json fields) {
  if (exam.visibility != QLatin1String("link_only")) return fields;
  fields["onlineExamId"] = "";
  fields["onlineExamSummary.examId"] = "";
  fields["onlineExamSummary.shareCode"] = "";
  return fields;
}
}  // namespace online_exam_collections
