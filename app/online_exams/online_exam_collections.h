// The cloud collections of the online exams, for the service's own files.
#pragma once
#include "online_exams/online_exam_service.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/documents.h"

namespace online_exam_collections {
inline CollectionReference exams() { return Cloud::documents().collection(QString::fromLatin1(OnlineExamService::examsCollection)); }
inline CollectionReference posts() { return Cloud::documents().collection(QString::fromLatin1(OnlineExamService::postsCollection)); }
inline CollectionReference codes() { return Cloud::documents().collection(QString::fromLatin1(OnlineExamService::codesCollection)); }
// The one document of an exam's sealed answer key.
inline DocumentReference answerKeyOf(const QString &examId) {
  return exams().doc(examId).collection(QString::fromLatin1(OnlineExamService::answerKeyCollection)).doc(QStringLiteral("answers"));
}
inline CollectionReference submissionsOf(const QString &examId) {
  return exams().doc(examId).collection(QString::fromLatin1(OnlineExamService::submissionsCollection));
}
}  // namespace online_exam_collections
