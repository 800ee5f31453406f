#include "online_exams/online_exam_service.h"

#include "platform/cloud/write_batch.h"

#include "online_exams/online_exam_collections.h"
#include "online_exams/online_exam_passcode.h"

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/write_batch.h"
#include "online_exams/online_exams_log.h"
#include "platform/core/random.h"
#include "platform/core/typed_secret.h"
#include "platform/cloud/field_value.h"
#include "teacher_accounts/teacher_name_claims.h"
#include "platform/core/text_limits.h"
#include "platform/core/user_facing_error.h"

namespace {
const QString kService = QStringLiteral("OnlineExamService");
const QString kDefaultPostText =
    QStringLiteral(u"اختبار إلكتروني جديد — اختبر مستواك الآن وتنافس على صدارة لوحة الشرف.");
const QString kAllStages = QStringLiteral(u"جميع المراحل / تأسيس عام");
// A batch holds at most this many writes in the online cloud.
constexpr int kBatchWrites = OnlineExamService::deleteBatchWrites;

std::function<int(int)> &codeDraw() {
  static std::function<int(int)> draw;
  return draw;
}

int drawBelow(int bound) { return codeDraw() ? codeDraw()(bound) : secure_random::nextInt(bound); }

using online_exam_collections::exams;
using online_exam_collections::posts;

// A code is free while nobody has claimed it. The claim of another teacher's link-only exam
// stored under its short code is refused to anybody else: taken too.
QCoro::Task<bool> codeIsFree(QString code) {
  std::optional<DocumentSnapshot> claim;
  std::optional<CloudError> failure;
  try {
    claim = co_await online_exam_collections::codes().doc(code).get();
  } catch (const CloudError &e) {
    if (!CloudError::isRefusal(e)) failure = e;
  }
  if (failure) throw *failure;
  co_return claim && !claim->exists;
}

bool isLinkOnly(const OnlineExamData &exam) { return exam.visibility == QLatin1String("link_only"); }

// The sentence for a short code whose exam opens only by its link or its full code.
QString linkOnlyCodeSentence() {
  return QStringLiteral(u"هذا الكود لاختبار خاص يُفتح برابطه أو بكوده الكامل فقط، اطلبه من معلمك");
}

Json codeClaim(const OnlineExamData &exam) {
  return Json{{"examId", json::toStd(exam.id)}, {"teacherUid", json::toStd(exam.teacherUid)}};
}

// Built outside the coroutines: GCC 12 cannot compile a braced map of string literals there.
Json closedField(const char *field, bool closed) {
  Json fields = Json::object();
  fields[field] = closed;
  return fields;
}

// The post of a link-only exam is shown nowhere and readable by anybody, so it names neither
// the exam's id nor its code: nothing in it opens the exam.
Json postFor(const OnlineExamData &exam, const QString &postText) {
  const QString text = postText.trimmed();
  const bool hidden = isLinkOnly(exam);
  Json summary = exam.toSummary().toMap();
  if (hidden) {
    summary["examId"] = "";
    summary["shareCode"] = "";
  }
  return Json{{"authorUid", json::toStd(exam.teacherUid)},
              {"teacherKey", json::toStd(exam.teacherKey)},
              {"teacherName", json::toStd(exam.teacherName)},
              {"teacherPhoto", exam.teacherPhoto ? Json(json::toStd(*exam.teacherPhoto)) : Json()},
              {"text", json::toStd(text.isEmpty() ? kDefaultPostText : text)},
              {"tag", json::toStd(QStringLiteral(u"اختبارات إلكترونية"))},
              {"postType", "online_exam"},
              {"targetAudience", json::toStd(exam.visibility)},
              {"targetGrade", exam.gradeTitle == kAllStages ? Json() : Json(json::toStd(exam.gradeTitle))},
              // The post says only that the exam takes a code: neither the code nor a hash of it.
              {"passcode", Json()},
              {"passcodeSealed", exam.hasPasscode()},
              {"onlineExamId", hidden ? std::string() : json::toStd(exam.id)},
              {"onlineExamSummary", summary},
              {"likes", 0},
              {"commentsCount", 0},
              // The store's own time, which the rules of posts take alone.
              {"createdAt", FieldValue::serverTimestamp()}};
}

// The owner's operations are refused here too, so that a screen says so plainly instead of
// waiting for the cloud's refusal.
void requireOwner(const OnlineExamData &exam) {
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  if (!user || user->uid.isEmpty() || user->uid != exam.teacherUid) {
    throw CloudError::documents(QStringLiteral("permission-denied"),
                                QStringLiteral(u"هذا الاختبار ليس من اختباراتك، لا يمكنك تعديله أو حذفه"));
  }
}

void sortNewestFirst(QList<OnlineExamData> &exams) {
  std::stable_sort(exams.begin(), exams.end(),
                   [](const OnlineExamData &a, const OnlineExamData &b) { return a.createdAtIso > b.createdAtIso; });
}

// A later copy of the same exam replaces the earlier one in place.
void putExam(QList<OnlineExamData> &table, const OnlineExamData &exam) {
  for (OnlineExamData &held : table) {
    if (held.id == exam.id) {
      held = exam;
      return;
    }
  }
  table.append(exam);
}

std::optional<OnlineExamData> examFrom(const DocumentSnapshot &snapshot) {
  if (!snapshot.exists || snapshot.data.empty()) return std::nullopt;
  return OnlineExamData::fromMap(snapshot.data, snapshot.id);
}
}  // namespace

void OnlineExamService::setCodeDrawForTesting(std::function<int(int)> draw) { codeDraw() = std::move(draw); }

QCoro::Task<QString> OnlineExamService::generateUniqueShareCode() {
  for (int i = 0; i < fourDigitTries; ++i) {
    const QString candidate = QStringLiteral("VX-") + QString::number(1000 + drawBelow(9000));
    if (co_await codeIsFree(candidate)) co_return candidate;
  }
  for (int i = 0; i < fiveDigitTries; ++i) {
    const QString candidate = QStringLiteral("VX-") + QString::number(10000 + drawBelow(89999));
    if (co_await codeIsFree(candidate)) co_return candidate;
  }
  throw CloudError::documents(QStringLiteral("resource-exhausted"),
                              QStringLiteral(u"تعذر إيجاد كود غير مستخدم للاختبار، حاول مرة أخرى"));
}

QCoro::Task<OnlineExamData> OnlineExamService::publishExam(OnlineExamData exam, QString postText, QString passcode) {
  // Nothing outsized reaches the students' screens: the teacher is told what to shorten.
  QString refusal = exam.textLengthRefusal();
  if (refusal.isEmpty())
    refusal = text_limits::refusal(QStringLiteral(u"نص المنشور"), postText, kExamDescriptionMaxChars);
  if (!refusal.isEmpty()) throw UserFacingError(refusal);
  const DocumentReference examRef = exams().doc();
  QString code = co_await generateUniqueShareCode();
  if (isLinkOnly(exam)) code = online_exam_lookup::fullShareCode(code, typed_secret::newSecret());
  const QString now = Clock::isoLocal(Clock::now());
  const DocumentReference postRef = posts().doc();
  OnlineExamData stored =
      exam.copyWith({.id = examRef.id(), .shareCode = code, .postDocId = postRef.id(), .createdAtIso = now});
  stored.isVerifiedTeacher = false;  // the badge is the profile's, never the exam's
  stored.answersSealed = true;
  stored.hasAnswerKey = true;
  // A code is never stored: its questions go apart under its key instead.
  stored.passcode.reset();
  stored.passcodeSealed = !passcode.trimmed().isEmpty();
  stored.passcodeKey = online_exam_passcode::sealedKey(stored.id, passcode);
  // The code's claim and its exam in one batch, as the claim's rule takes it: a claim taken
  // meanwhile by another exam fails the batch, before anything is written. The sealed questions
  // with their exam; the key after its exam, whose owner its rule checks.
  WriteBatch codeAndExam = Cloud::documents().batch();
  codeAndExam.set(online_exam_collections::codes().doc(code), codeClaim(stored)).set(examRef, stored.toPublicMap());
  if (stored.passcodeSealed)
    codeAndExam.set(online_exam_collections::sealedOf(stored.id).doc(stored.passcodeKey), stored.sealedQuestionsMap());
  co_await codeAndExam.commit();
  co_await online_exam_collections::answerKeyOf(stored.id).set(stored.answerKeyMap());
  // The post names its teacher as the teacher's own name claim spells it, as posts must.
  OnlineExamData posted = stored;
  const std::optional<QString> claimed =
      co_await teacher_name_claims::nameClaimedBy(stored.teacherUid, stored.teacherKey);
  if (claimed) posted.teacherName = *claimed;
  co_await postRef.set(postFor(posted, postText));
  co_return stored;
}

OnlineExamLookup OnlineExamService::parseExamLookupFromInput(const QString &input) {
  return online_exam_lookup::parseExamLookupFromInput(input, online_exam_lookup::makerDomains());
}

QCoro::Task<std::optional<OnlineExamData>> OnlineExamService::fetchExamById(QString examId) {
  const QString id = examId.trimmed();
  // A pasted id never reaches a document path unchecked: a "/" would name another document.
  if (id.isEmpty() || !cloud_ids::idProblem(id).isEmpty()) co_return std::nullopt;
  std::optional<DocumentSnapshot> read;
  std::optional<CloudError> failure;
  try {
    read = co_await exams().doc(id).get();
  } catch (const CloudError &e) {
    // A missing exam, and another teacher's exam stored with its key inline, are refused alike.
    if (e.code() != QLatin1String("permission-denied")) failure = e;
  }
  if (failure) throw *failure;
  if (!read) co_return std::nullopt;
  co_return examFrom(*read);
}

QCoro::Task<std::optional<OnlineExamData>> OnlineExamService::fetchExamByCode(QString code) {
  const QString normal = normalizeShareCode(code);
  if (normal.size() <= 3 || !cloud_ids::idProblem(normal).isEmpty()) co_return std::nullopt;
  DocumentSnapshot claim;
  std::optional<CloudError> failure;
  bool refused = false;
  try {
    claim = co_await online_exam_collections::codes().doc(normal).get();
  } catch (const CloudError &e) {
    refused = CloudError::isRefusal(e);
    if (!refused) failure = e;
  }
  if (failure) throw *failure;
  // The short code of a link-only exam (stored so before full codes) is its owner's alone.
  if (refused) throw UserFacingError(linkOnlyCodeSentence());
  if (claim.exists && claim.data.is_object() && claim.data.value("examId", Json()).is_string()) {
    std::optional<OnlineExamData> exam = co_await fetchExamById(json::toQ(claim.data["examId"].get<std::string>()));
    // A claim leads only to the exam that carries its code.
    if (exam && exam->shareCode == normal) co_return exam;
    co_return std::nullopt;
  }
  // Exams published before codes were claimed are found by their owner's own query.
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  if (!user || user->uid.isEmpty()) co_return std::nullopt;
  const QuerySnapshot found = co_await exams()
                                  .where("teacherUid", WhereOp::equal, json::toStd(user->uid))
                                  .where("shareCode", WhereOp::equal, json::toStd(normal))
                                  .limit(1)
                                  .get();
  if (found.empty()) co_return std::nullopt;
  co_return examFrom(found.docs.front());
}

QCoro::Task<std::optional<OnlineExamData>> OnlineExamService::openSealedQuestions(OnlineExamData exam) {
  if (!exam.questionsAwaitCode()) co_return exam;
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  if (user && !user->uid.isEmpty() && user->uid == exam.teacherUid) {
    const QuerySnapshot found = co_await online_exam_collections::sealedOf(exam.id).limit(1).get();
    if (found.empty()) co_return std::nullopt;
    co_return exam.withSealedQuestions(found.docs.front().data, found.docs.front().id);
  }
  if (exam.passcodeKey.isEmpty() || !cloud_ids::idProblem(exam.passcodeKey).isEmpty()) co_return std::nullopt;
  const DocumentSnapshot sealed = co_await online_exam_collections::sealedOf(exam.id).doc(exam.passcodeKey).get();
  if (!sealed.exists) co_return std::nullopt;
  co_return exam.withSealedQuestions(sealed.data, exam.passcodeKey);
}

QCoro::Task<std::optional<OnlineExamData>> OnlineExamService::openWithPasscode(OnlineExamData exam, QString typed) {
  exam.passcodeKey = online_exam_passcode::sealedKey(exam.id, typed);
  exam.questions.clear();
  co_return co_await openSealedQuestions(exam);
}

QCoro::Task<std::optional<OnlineExamData>> OnlineExamService::fetchAnswerKey(OnlineExamData exam) {
  if (exam.questionsAwaitCode()) {
    std::optional<OnlineExamData> opened;
    std::optional<QString> failure;
    try {
      opened = co_await openSealedQuestions(exam);
    } catch (const std::exception &e) {
      failure = QString::fromUtf8(e.what());
    }
    if (failure)
      qCWarning(lcOnlineExams).noquote()
          << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("fetchAnswerKey questions")) << *failure;
    if (!opened) co_return std::nullopt;
    exam = *opened;
  }
  if (exam.hasAnswerKey) co_return exam;
  std::optional<DocumentSnapshot> read;
  std::optional<QString> failure;
  try {
    read = co_await online_exam_collections::answerKeyOf(exam.id).get();
  } catch (const std::exception &e) {
    // Refused before one's own attempt is stored: expected, so not worth a log line.
    if (!CloudError::isRefusal(e)) failure = QString::fromUtf8(e.what());
  }
  if (failure)
    qCWarning(lcOnlineExams).noquote() << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("fetchAnswerKey"))
                                       << *failure;
  if (!read || !read->exists) co_return std::nullopt;
  co_return exam.withAnswerKey(read->data);
}

QCoro::Task<bool> OnlineExamService::isTeacherVerified(QString teacherUid) {
  if (teacherUid.isEmpty() || !cloud_ids::idProblem(teacherUid).isEmpty()) co_return false;
  std::optional<QString> failure;
  bool verified = false;
  try {
    const DocumentSnapshot profile =
        co_await Cloud::documents().collection(QStringLiteral("teachers")).doc(teacherUid).get();
    verified =
        profile.exists && profile.data.is_object() && profile.data.value("isVerified", Json(false)) == Json(true);
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure)
    qCWarning(lcOnlineExams).noquote()
        << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("isTeacherVerified")) << *failure;
  co_return verified;
}

QCoro::Task<> OnlineExamService::toggleExamClosed(OnlineExamData exam, bool closed) {
  requireOwner(exam);
  co_await exams().doc(exam.id).update(closedField("isClosed", closed));
  if (exam.postDocId.isEmpty()) co_return;
  // The post may have been deleted by its author; the exam is closed all the same.
  std::optional<QString> failure;
  try {
    co_await posts()
        .doc(exam.postDocId)
        .update(
            online_exam_collections::postUpdateNamingNoExam(exam, closedField("onlineExamSummary.isClosed", closed)));
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure)
    qCWarning(lcOnlineExams).noquote()
        << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("toggleExamClosed post")) << *failure;
}

QCoro::Task<> OnlineExamService::deleteExam(OnlineExamData exam) {
  requireOwner(exam);
  const DocumentReference examRef = exams().doc(exam.id);
  const QuerySnapshot results = co_await examRef.collection(QString::fromLatin1(submissionsCollection)).get();
  // The results go in batches, the exam with the last one: when a batch fails the exam stays
  // listed with whatever results are left, never results without their exam.
  std::vector<DocumentReference> refs;
  refs.reserve(results.docs.size());
  for (const DocumentSnapshot &doc : results.docs) refs.push_back(Cloud::documents().doc(doc.path));
  // An exam with a passcode takes its sealed questions with it.
  std::vector<DocumentReference> sealedParts;
  if (exam.passcodeSealed) {
    const QuerySnapshot parts = co_await online_exam_collections::sealedOf(exam.id).get();
    for (const DocumentSnapshot &doc : parts.docs) sealedParts.push_back(Cloud::documents().doc(doc.path));
  }
  size_t next = 0;
  do {
    WriteBatch batch = Cloud::documents().batch();
    const size_t end = std::min(refs.size(), next + kBatchWrites);
    for (; next < end; ++next) batch.remove(refs[next]);
    if (next == refs.size()) {
      batch.remove(online_exam_collections::answerKeyOf(exam.id));
      for (const DocumentReference &part : sealedParts) batch.remove(part);
      batch.remove(examRef);
    }
    co_await batch.commit();
  } while (next < refs.size());
  std::optional<QString> failure;
  try {
    const DocumentSnapshot claim = co_await online_exam_collections::codes().doc(exam.shareCode).get();
    if (claim.exists && claim.data.value("examId", Json()) == Json(json::toStd(exam.id)))
      co_await online_exam_collections::codes().doc(exam.shareCode).remove();
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure)
    qCWarning(lcOnlineExams).noquote()
        << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("deleteExam code")) << *failure;
  failure.reset();
  if (exam.postDocId.isEmpty()) co_return;
  try {
    co_await posts().doc(exam.postDocId).remove();
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure)
    qCWarning(lcOnlineExams).noquote()
        << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("deleteExam post")) << *failure;
}

QCoro::Task<QList<OnlineExamData>> OnlineExamService::fetchTeacherExams(std::optional<QString> teacherUid) {
  QList<OnlineExamData> table;
  if (!teacherUid || teacherUid->isEmpty()) co_return table;
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  const bool own = user && user->uid == *teacherUid;
  std::optional<QString> failure;
  try {
    Query query = exams().where("teacherUid", WhereOp::equal, json::toStd(*teacherUid));
    // Another teacher's list holds only what lists may show: public, sealed exams.
    if (!own) query = query.where("visibility", WhereOp::equal, "public").where("answersSealed", WhereOp::equal, true);
    const QuerySnapshot found = co_await query.limit(80).get();
    for (const DocumentSnapshot &doc : found.docs) putExam(table, OnlineExamData::fromMap(doc.data, doc.id));
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure)
    qCWarning(lcOnlineExams).noquote()
        << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("fetchTeacherExams")) << *failure;
  sortNewestFirst(table);
  co_return table;
}
