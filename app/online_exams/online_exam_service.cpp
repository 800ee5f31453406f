#include "online_exams/online_exam_service.h"

#include "online_exams/online_exam_collections.h"

#include "platform/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/documents.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {
const QString kService = QStringLiteral("OnlineExamService");
const QString kDefaultPostText = QStringLiteral(u"اختبار إلكتروني جديد — اختبر مستواك الآن وتنافس على صدارة لوحة الشرف.");
const QString kAllStages = QStringLiteral(u"جميع المراحل / تأسيس عام");
// A batch holds at most this many writes in the online cloud.
constexpr int kBatchWrites = 450;

std::function<int(int)> &codeDraw() {
  static std::function<int(int)> draw;
  return draw;
}

int drawBelow(int bound) { return codeDraw() ? codeDraw()(bound) : secure_random::nextInt(bound); }

using online_exam_collections::exams;
using online_exam_collections::posts;

QCoro::Task<bool> codeIsFree(QString code) {
  const QuerySnapshot taken = co_await exams().where("shareCode", WhereOp::equal, json::toStd(code)).limit(1).get();
  co_return taken.empty();
}

// Built outside the coroutines: GCC 12 cannot compile a braced map of string literals there.
Json closedField(const char *field, bool closed) {
  Json fields = Json::object();
  fields[field] = closed;
  return fields;
}

Json postFor(const OnlineExamData &exam, const QString &postText) {
  const QString text = postText.trimmed();
  return Json{{"authorUid", json::toStd(exam.teacherUid)},
              {"teacherKey", json::toStd(exam.teacherKey)},
              {"teacherName", json::toStd(exam.teacherName)},
              {"teacherPhoto", exam.teacherPhoto ? Json(json::toStd(*exam.teacherPhoto)) : Json()},
              {"text", json::toStd(text.isEmpty() ? kDefaultPostText : text)},
              {"tag", json::toStd(QStringLiteral(u"اختبارات إلكترونية"))},
              {"postType", "online_exam"},
              {"targetAudience", json::toStd(exam.visibility)},
              {"targetGrade", exam.gradeTitle == kAllStages ? Json() : Json(json::toStd(exam.gradeTitle))},
              {"passcode", exam.hasPasscode() ? Json(json::toStd(exam.passcode->trimmed())) : Json()},
              {"onlineExamId", json::toStd(exam.id)},
              {"onlineExamSummary", exam.toSummary().toMap()},
              {"likes", 0},
              {"commentsCount", 0},
              {"createdAt", json::toStd(exam.createdAtIso)}};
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
  std::stable_sort(exams.begin(), exams.end(), [](const OnlineExamData &a, const OnlineExamData &b) { return a.createdAtIso > b.createdAtIso; });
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

QCoro::Task<QString> OnlineExamService::_generateUniqueShareCode() {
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

QCoro::Task<OnlineExamData> OnlineExamService::publishExam(OnlineExamData exam, QString postText) {
  const DocumentReference examRef = exams().doc();
  const QString code = co_await _generateUniqueShareCode();
  const QString now = Clock::isoLocal(Clock::now());
  const DocumentReference postRef = posts().doc();
  const OnlineExamData stored = exam.copyWith({.id = examRef.id(), .shareCode = code, .postDocId = postRef.id(), .createdAtIso = now});
  co_await examRef.set(stored.toMap());
  co_await postRef.set(postFor(stored, postText));
  co_return stored;
}

OnlineExamLookup OnlineExamService::parseExamLookupFromInput(const QString &input) {
  return online_exam_lookup::parseExamLookupFromInput(input, online_exam_lookup::makerDomains());
}

QCoro::Task<std::optional<OnlineExamData>> OnlineExamService::fetchExamById(QString examId) {
  const QString id = examId.trimmed();
  // A pasted id never reaches a document path unchecked: a "/" would name another document.
  if (id.isEmpty() || !cloud_ids::idProblem(id).isEmpty()) co_return std::nullopt;
  co_return examFrom(co_await exams().doc(id).get());
}

QCoro::Task<std::optional<OnlineExamData>> OnlineExamService::fetchExamByCode(QString code) {
  const QString normal = normalizeShareCode(code);
  const QuerySnapshot found = co_await exams().where("shareCode", WhereOp::equal, json::toStd(normal)).limit(1).get();
  if (found.empty()) co_return std::nullopt;
  co_return examFrom(found.docs.front());
}

QCoro::Task<> OnlineExamService::toggleExamClosed(OnlineExamData exam, bool closed) {
  requireOwner(exam);
  co_await exams().doc(exam.id).update(closedField("isClosed", closed));
  if (exam.postDocId.isEmpty()) co_return;
  // The post may have been deleted by its author; the exam is closed all the same.
  std::optional<QString> failure;
  try {
    co_await posts().doc(exam.postDocId).update(closedField("onlineExamSummary.isClosed", closed));
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure) logging::error(kService, QStringLiteral("toggleExamClosed post"), *failure);
}

QCoro::Task<> OnlineExamService::deleteExam(OnlineExamData exam) {
  requireOwner(exam);
  const DocumentReference examRef = exams().doc(exam.id);
  const QuerySnapshot results = co_await examRef.collection(QString::fromLatin1(submissionsCollection)).get();
  // The results go in batches, the exam with the last one: when a batch fails the exam stays
  // listed with whatever results are left, never results without their exam.
  std::vector<DocumentReference> refs;
  for (const DocumentSnapshot &doc : results.docs) refs.push_back(Cloud::documents().doc(doc.path));
  size_t next = 0;
  do {
    WriteBatch batch = Cloud::documents().batch();
    const size_t end = std::min(refs.size(), next + kBatchWrites);
    for (; next < end; ++next) batch.remove(refs[next]);
    if (next == refs.size()) batch.remove(examRef);
    co_await batch.commit();
  } while (next < refs.size());
  if (exam.postDocId.isEmpty()) co_return;
  std::optional<QString> failure;
  try {
    co_await posts().doc(exam.postDocId).remove();
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure) logging::error(kService, QStringLiteral("deleteExam post"), *failure);
}

QCoro::Task<QList<OnlineExamData>> OnlineExamService::fetchTeacherExams(std::optional<QString> teacherKey,
                                                                         std::optional<QString> teacherUid) {
  QList<OnlineExamData> table;
  const std::pair<const char *, std::optional<QString>> queries[] = {{"teacherUid", teacherUid}, {"teacherKey", teacherKey}};
  for (const auto &[field, value] : queries) {
    if (!value || value->isEmpty()) continue;
    std::optional<QString> failure;
    try {
      const QuerySnapshot found = co_await exams().where(field, WhereOp::equal, json::toStd(*value)).limit(80).get();
      for (const DocumentSnapshot &doc : found.docs) putExam(table, OnlineExamData::fromMap(doc.data, doc.id));
    } catch (const std::exception &e) {
      failure = QString::fromUtf8(e.what());
    }
    if (failure) logging::error(kService, QStringLiteral("fetchTeacherExams"), *failure);
  }
  sortNewestFirst(table);
  co_return table;
}
