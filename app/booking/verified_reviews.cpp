#include "booking/verified_reviews.h"

#include <algorithm>
#include <cmath>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/transaction.h"
#include "platform/core/clock.h"
#include "platform/core/user_facing_error.h"
#include "students/student_portal_code.h"
#include "teacher_accounts/platform_admin.h"
#include "teacher_accounts/teacher_review_figures.h"
#include "teacher_groups/student_portal_summary.h"

namespace verified_reviews {
namespace {
constexpr qint64 kNameMaxChars = 200;
constexpr qint64 kCommentMaxChars = 2000;

QString teacherPath(const QString &uid) { return QStringLiteral("teachers/") + uid; }
QString reviewPath(const QString &uid, const QString &id) {
  return teacherPath(uid) + QStringLiteral("/reviews/") + id;
}
QString keyPath(const QString &uid, const QString &id) {
  return teacherPath(uid) + QStringLiteral("/review_keys/") + id;
}
QString markPath(const QString &uid, const QString &portalId) {
  return teacherPath(uid) + QStringLiteral("/review_marks/") + portalId;
}

Json reviewDocument(const QString &code, const QString &name, int rating, const QString &comment) {
  return Json{{"studentCode", json::toStd(student_portal_code::shortCode(code))},
              {"studentName", json::toStd(name.isEmpty() ? QStringLiteral(u"طالب موثّق") : name)},
              {"rating", std::clamp(rating, 1, 5)},
              {"comment", json::toStd(comment.trimmed())},
              {"createdAt", json::toStd(Clock::isoLocal(Clock::now()))}};
}
Json oneText(const char *key, const QString &value) {
  Json doc = Json::object();
  doc[key] = json::toStd(value);
  return doc;
}
// The teacher's figures with this review counted.
Json countedFields(const Json &teacher, const QString &reviewId, int stars) {
  using namespace teacher_review_figures;
  const auto held = [&](const char *field) {
    const Json value = teacher.is_object() ? teacher.value(field, Json()) : Json();
    return value.is_number_integer() ? value.get<qint64>() : qint64(0);
  };
  Json fields = Json::object();
  fields[countField] = held(countField) + 1;
  fields[starsField] = held(starsField) + stars;
  fields[lastReviewField] = json::toStd(reviewId);
  return fields;
}

// The review with its key, its mark and the teacher's figures, all or nothing: the teacher's
// profile read first, so that two reviews at once never count from the same figures.
QCoro::Task<Json> writeWithin(Transaction &tx, QString teacherUid, QString portalId, Json review) {
  const DocumentReference teacher = Cloud::documents().doc(teacherPath(teacherUid));
  const DocumentSnapshot profile = co_await tx.get(teacher);
  if (!profile.exists) throw UserFacingError(QStringLiteral(u"تعذر العثور على ملف هذا المعلم."));
  const QString id = cloud_ids::autoId();
  tx.set(Cloud::documents().doc(markPath(teacherUid, portalId)), oneText("reviewId", id));
  tx.set(Cloud::documents().doc(keyPath(teacherUid, id)), oneText("portalId", portalId));
  tx.set(Cloud::documents().doc(reviewPath(teacherUid, id)), review);
  tx.update(teacher, countedFields(profile.data, id, review.value("rating", 5)));
  co_return Json::object();
}

// Not a coroutine itself, so the transaction's body is no temporary of a coroutine frame.
QCoro::Task<Json> writeInTransaction(const QString &teacherUid, const QString &portalId, const Json &review) {
  std::function<QCoro::Task<Json>(Transaction &)> body = [teacherUid, portalId, review](Transaction &tx) {
    return writeWithin(tx, teacherUid, portalId, review);
  };
  return Cloud::documents().runTransaction(std::move(body));
}

QString reviewText(const Json &data, const char *key) { return json::string(data, key).trimmed(); }
}  // namespace

QString normalizeCode(const QString &typed) { return student_portal_code::normalize(typed); }

Review Review::fromMap(const Json &data, const QString &id) {
  Review r;
  r.id = id;
  r.studentName = reviewText(data, "studentName");
  r.studentCode = reviewText(data, "studentCode");
  r.comment = reviewText(data, "comment");
  r.createdAt = data.is_object() ? json::asText(data.value("createdAt", Json(""))) : QString();
  const Json rating = data.is_object() ? data.value("rating", Json()) : Json();
  r.rating = rating.is_number() ? rating.get<double>() : 5.0;
  return r;
}

Figures figuresOf(const QList<Review> &reviews) {
  Figures f;
  f.count = int(reviews.size());
  if (reviews.isEmpty()) return f;
  double sum = 0;
  for (const Review &r : reviews) sum += r.rating;
  f.average = std::floor(sum / reviews.size() * 100 + 0.5) / 100;
  return f;
}

int starsOf(const Review &review) { return std::clamp(int(review.rating), 1, 5); }

QCoro::Task<QList<Review>> load(QString teacherUid) {
  const QuerySnapshot snap = co_await Cloud::documents()
                                 .collection(teacherPath(teacherUid) + QStringLiteral("/reviews"))
                                 .limit(kPageLimit)
                                 .get();
  QList<Review> reviews;
  for (const DocumentSnapshot &doc : snap.docs) reviews.append(Review::fromMap(doc.data, doc.id));
  std::stable_sort(reviews.begin(), reviews.end(),
                   [](const Review &a, const Review &b) { return a.createdAt > b.createdAt; });
  co_return reviews;
}

QCoro::Task<> submit(QString teacherUid, QString typedCode, int rating, QString comment) {
  const QString code = normalizeCode(typedCode);
  if (code.isEmpty()) throw UserFacingError(QStringLiteral(u"يرجى إدخال كود الطالب (ST-xxxx) أولاً."));
  const QString notRegistered = QStringLiteral(u"الكود (") + code + QStringLiteral(u") غير مسجّل لدى هذا المعلم.");
  // Only the whole code names a summary: its short form alone opens nothing.
  if (!student_portal_code::isFull(code)) {
    throw UserFacingError(
        QStringLiteral(u"الكود (") + code +
        QStringLiteral(u") ناقص: اكتب الكود الكامل المطبوع على بطاقة الطالب (مثل ST-4821-K7QFM-2XD9P)."));
  }
  const QString portalId = student_portal_code::documentId(code);
  co_await Cloud::auth().accountForWriting();
  const DocumentSnapshot portal =
      co_await Cloud::documents().doc(student_portal_summary::documentPath(teacherUid, portalId)).get();
  if (!portal.exists || !portal.data.is_object() || portal.data.empty()) throw UserFacingError(notRegistered);
  // A summary its teacher wrote proves no lesson: the platform's confirmation of a paid one does.
  const DocumentSnapshot confirmed = co_await Cloud::documents().doc(confirmationPath(teacherUid, portalId)).get();
  if (!confirmed.exists) {
    throw UserFacingError(
        QStringLiteral(u"الكود (") + code +
        QStringLiteral(u") لا يخص حجزاً أكدته المنصة؛ التقييم الموثّق لطلاب الحصص المؤكدة عبر المنصة."));
  }
  const DocumentSnapshot mark = co_await Cloud::documents().doc(markPath(teacherUid, portalId)).get();
  if (mark.exists)
    throw UserFacingError(QStringLiteral(u"نُشر تقييم بهذا الكود لدى هذا المعلم من قبل؛ لكل كود تقييم واحد."));
  const QString name = json::asText(portal.data.value("name", Json(""))).trimmed();
  co_await writeInTransaction(teacherUid, portalId, reviewDocument(code, name, rating, comment));
}

QString confirmationPath(const QString &teacherUid, const QString &portalId) {
  return teacherPath(teacherUid) + QStringLiteral("/platform_confirmations/") + portalId;
}

Json confirmationDocument(const QString &bookingRef) {
  return Json{{"bookingRef", json::toStd(bookingRef)}, {"confirmedAt", FieldValue::serverTimestamp()}};
}

void addAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const QString portalPattern = student_portal_code::documentIdPattern();
  const QString idPattern = QStringLiteral("[A-Za-z0-9]{20}");
  // A review is everybody's to read and nobody's to change: one per mark, made in the batch
  // that makes its key and its mark and counts it into the teacher's figures, naming it there.
  const QString teacher = QStringLiteral("teachers/{uid}");
  rules.document(QStringLiteral("teachers/{uid}/reviews/{id}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create},
             rule::allOf(
                 {rule::signedIn(), rule::bindingMatches(QStringLiteral("id"), idPattern),
                  rule::documentExists(QStringLiteral("teachers/{uid}/review_keys/{id}"), rule::Moment::afterBatch),
                  rule::isNot(
                      rule::documentExists(QStringLiteral("teachers/{uid}/review_keys/{id}"), rule::Moment::stored)),
                  rule::keysOnly({QStringLiteral("studentCode"), QStringLiteral("studentName"),
                                  QStringLiteral("rating"), QStringLiteral("comment"), QStringLiteral("createdAt")}),
                  rule::numberInRange(QStringLiteral("rating"), 1, 5, rule::Absent::refused),
                  rule::documentFieldMovesBy(teacher, QString::fromLatin1(teacher_review_figures::countField), 1),
                  rule::documentFieldIsBinding(teacher, QString::fromLatin1(teacher_review_figures::lastReviewField),
                                               QStringLiteral("id"), rule::Moment::afterBatch),
                  rule::textAtMost(QStringLiteral("studentCode"), 7),
                  rule::textAtMost(QStringLiteral("studentName"), kNameMaxChars),
                  rule::textAtMost(QStringLiteral("comment"), kCommentMaxChars),
                  rule::textAtMost(QStringLiteral("createdAt"), 40)}));
  // The key ties a review to the summary it was written with; only the teacher reads it. The
  // new mark names this key's review, so one batch cannot hang a second review on one mark.
  rules.document(QStringLiteral("teachers/{uid}/review_keys/{id}"))
      .allow(rule_ops::read, rule::uidIs(QStringLiteral("uid")))
      .allow(
          {Op::create},
          rule::allOf(
              {rule::signedIn(), rule::bindingMatches(QStringLiteral("id"), idPattern),
               rule::keysOnly({QStringLiteral("portalId")}),
               rule::documentFieldIsBinding(QStringLiteral("teachers/{uid}/review_marks/{field:portalId}"),
                                            QStringLiteral("reviewId"), QStringLiteral("id"), rule::Moment::afterBatch),
               rule::isNot(rule::documentExists(QStringLiteral("teachers/{uid}/review_marks/{field:portalId}"),
                                                rule::Moment::stored)),
               rule::documentExists(QStringLiteral("teachers/{uid}/reviews/{id}"), rule::Moment::afterBatch)}));
  // One mark per code of a lesson the platform confirmed, made once: the code has reviewed.
  // Whoever holds the code may see that (the summary's id is the code's own secret).
  rules.document(QStringLiteral("teachers/{uid}/review_marks/{code}"))
      .allow({Op::get}, rule::bindingMatches(QStringLiteral("code"), portalPattern))
      .allow(rule_ops::read, rule::uidIs(QStringLiteral("uid")))
      .allow({Op::create},
             rule::allOf({rule::signedIn(), rule::bindingMatches(QStringLiteral("code"), portalPattern),
                          rule::keysOnly({QStringLiteral("reviewId")}),
                          rule::documentExists(QStringLiteral("teachers/{uid}/platform_confirmations/{code}"),
                                               rule::Moment::stored),
                          rule::documentExists(QStringLiteral("teachers/{uid}/review_keys/{field:reviewId}"),
                                               rule::Moment::afterBatch)}));
  // The platform's confirmation of a paid lesson: written by an administrator only, with the
  // confirm that makes the booking approved; read by whoever holds the code (by its derived id),
  // by the teacher and by administrators.
  const RuleCondition admin = platform_admin::isSignedInAdministrator();
  rules.document(QStringLiteral("teachers/{uid}/platform_confirmations/{code}"))
      .allow({Op::get}, rule::anyOf({rule::bindingMatches(QStringLiteral("code"), portalPattern),
                                     rule::uidIs(QStringLiteral("uid")), admin}))
      .allow({Op::create, Op::update},
             rule::allOf({admin, rule::bindingMatches(QStringLiteral("code"), portalPattern),
                          rule::keysOnly({QStringLiteral("bookingRef"), QStringLiteral("confirmedAt")}),
                          rule::textAtMost(QStringLiteral("bookingRef"), 40),
                          rule::storeTimeOrKept(QStringLiteral("confirmedAt")),
                          rule::documentFieldIs(QStringLiteral("teachers/{uid}/booking_requests/{field:bookingRef}"),
                                                QStringLiteral("status"), Json("approved"), Json(nullptr),
                                                rule::Moment::afterBatch)}))
      .limitMisses({.misses = 5, .windowMs = 60000});
  rules.batch(QStringLiteral("a verified review"),
              {{QStringLiteral("teachers/{uid}/review_marks/{code}"), Op::create, 1},
               {QStringLiteral("teachers/{uid}/review_keys/{id}"), Op::create, 1},
               {QStringLiteral("teachers/{uid}/reviews/{id}"), Op::create, 1},
               {teacher, Op::update, 1}});
}
}  // namespace verified_reviews
