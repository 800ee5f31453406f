/*
 * Turns a writer's draft into a stored testimonial document, reads such documents back for a
 * teacher's page, and deletes them. On the way in, publish checks the draft and the writer,
 * derives the document id from the actor key and the page key, and stores what newFields builds.
 * On the way out, load queries by page key and fromDocument supplies defaults for absent fields.
 * hasWritten and publish get the id from the same function, which is what holds a writer to one
 * testimonial per page.
 */
#include "teacher_profile/teacher_testimonial.h"

#include <stdexcept>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/json.h"
#include "teacher_profile/teacher_profile_log.h"
#include "platform/core/user_facing_error.h"
#include "teacher_accounts/teacher_submission_service.h"

// A guest's anonymous account has a uid as well, so the device form is for a writer with no
// account at all. Uid "a1" gives "uid_a1"; an empty uid on device "d7" gives "dev_d7".
QString TestimonialWriter::actorKey() const {
  return uid.isEmpty() ? QStringLiteral("dev_") + deviceId : QStringLiteral("uid_") + uid;
}

namespace teacher_testimonial {

// The access rules build their list of accepted grades from this one, so a text changed here also
// changes what may be stored. The teacher's grade has to stay in it, because newFields stores that
// grade for a teacher. The list is built once and returned by reference.
const QStringList &gradeChoices() {
  static const QStringList grades{QStringLiteral(u"الصف الأول الثانوي"),
                                  QStringLiteral(u"الصف الثاني الثانوي"),
                                  QStringLiteral(u"الصف الثالث الثانوي"),
                                  QStringLiteral(u"الصف الأول الإعدادي"),
                                  QStringLiteral(u"الصف الثاني الإعدادي"),
                                  QStringLiteral(u"الصف الثالث الإعدادي"),
                                  QStringLiteral(u"المرحلة الابتدائية"),
                                  teacherGrade(),
                                  parentGrade()};
  return grades;
}

// The teacher flag is tested first, so a teacher stays a teacher whatever the grade. Otherwise the
// parent grade gives a parent, and other grades, an empty one included, give a student.
QString roleFor(bool writerIsTeacher, const QString &grade) {
  return community_role::toStored(writerIsTeacher          ? CommunityRole::teacher
                                  : grade == parentGrade() ? CommunityRole::parent
                                                           : CommunityRole::student);
}

// A name made of spaces trims to empty and counts as no name. A teacher without a name gets the
// empty string back; the two default names are for parents and students.
QString studentNameFor(const TeacherTestimonialDraft &draft) {
  const QString own = draft.studentName.trimmed();
  if (!own.isEmpty() || draft.writerIsTeacher) return own;
  return draft.grade == parentGrade() ? QStringLiteral(u"ولي أمر") : QStringLiteral(u"طالب بالمكتبة");
}

// Actor key "uid_a1" on page "p9" gives "uid_a1__p9". Changing the separator or the order would
// make hasWritten miss the testimonials already stored.
QString documentIdFor(const QString &actorKey, const QString &pageKey) {
  // The access rules check this exact form, so it is not cleaned: a key that cannot stand in
  // an id is refused by the store rather than filed under another page's id.
  return actorKey + QStringLiteral("__") + pageKey;
}

Json newFields(const TeacherTestimonialDraft &draft, const TestimonialWriter &writer) {
  // A teacher's own choice of grade is dropped for the fixed one, and both the role and the stored
  // grade below use the result.
  const QString grade = draft.writerIsTeacher ? teacherGrade() : draft.grade;
  Json fields = Json::object();
  fields["teacherKey"] = json::toStd(draft.pageKey);
  fields["teacherName"] = json::toStd(draft.teacherName);
  fields["studentName"] = json::toStd(studentNameFor(draft));
  // The mark is left out, not stored as false, when the name is not claimed.
  if (draft.writerIsTeacher && draft.nameClaimed) fields["authorNameClaimed"] = true;
  fields["role"] = json::toStd(roleFor(draft.writerIsTeacher, grade));
  fields["grade"] = json::toStd(grade);
  // A draft rating of 0 is stored as 1 and one of 9 as 5, which keeps it inside the range the
  // access rules accept.
  fields["rating"] = std::clamp(draft.rating, 1, 5);
  fields["message"] = json::toStd(draft.message.trimmed());
  fields["authorUid"] = writer.uid.isEmpty() ? Json() : Json(json::toStd(writer.uid));
  fields["authorDeviceId"] = json::toStd(writer.deviceId);
  fields["authorActorKey"] = json::toStd(writer.actorKey());
  fields["createdAt"] = json::toStd(Clock::isoLocal(Clock::now()));
  // Lets the page's own account remove it; no reader shows it.
  fields["teacherUid"] = draft.teacherUid.isEmpty() ? Json() : Json(json::toStd(draft.teacherUid));
  return fields;
}

// Ratings 5, 4 and 0 give 4.5: the 0 is left out of both the sum and the count. The empty result
// also keeps the division away from a zero count.
std::optional<double> averageRating(const QList<TeacherTestimonial> &testimonials) {
  double sum = 0;
  int count = 0;
  for (const TeacherTestimonial &t : testimonials) {
    // Written as a negated comparison so that a NaN, which is not greater than 0, is skipped too.
    if (!t.rating || !(*t.rating > 0)) continue;
    sum += *t.rating;
    ++count;
  }
  if (count == 0) return std::nullopt;
  return sum / count;
}
}  // namespace teacher_testimonial

namespace {
CollectionReference testimonials() {
  return Cloud::documents().collection(QLatin1String(teacher_testimonial::collection));
}
}  // namespace

TeacherTestimonial TeacherTestimonial::fromDocument(const QString &docId, const Json &data) {
  TeacherTestimonial t;
  t.docId = docId;
  t.storedName = json::string(data, "studentName");
  t.role = json::string(data, "role");
  t.name = json::string(data, "studentName", QStringLiteral(u"طالب متفوق"));
  t.grade = json::string(data, "grade", QStringLiteral(u"طالب بالمكتبة"));
  t.nameClaimed = json::boolean(data, "authorNameClaimed");
  const CommunityRole stored = community_role::fromStored(t.role);
  // The stored grade is read again without a default, so an absent grade cannot decide the
  // writer's kind. A stored teacher role still wins over the parent grade below.
  const bool parent =
      stored == CommunityRole::parent || json::string(data, "grade") == teacher_testimonial::parentGrade();
  t.writer = stored == CommunityRole::teacher ? CommunityRole::teacher
             : parent                         ? CommunityRole::parent
                                              : CommunityRole::student;
  // The rating keeps its exact value for the average while the stars are cut to a whole number:
  // 4.7 shows 4 stars but counts as 4.7. Without a number the stars stay at 5 and the rating stays
  // empty, so averageRating passes it over.
  if (const auto it = data.find("rating"); it != data.end() && it->is_number()) {
    t.rating = it->get<double>();
    t.stars = std::clamp(static_cast<int>(*t.rating), 0, 5);
  }
  t.message = json::string(data, "message");
  t.authorUid = json::string(data, "authorUid");
  t.authorDeviceId = json::string(data, "authorDeviceId");
  t.authorActorKey = json::string(data, "authorActorKey");
  return t;
}

QString TeacherTestimonial::writerKey() const { return community_role::toStored(writer); }

CommunityUserRef TeacherTestimonial::storedAuthor() const {
  return {storedName, role, authorUid, authorDeviceId, authorActorKey, {}};
}

// For a document with neither name nor role, storedAuthor gives two empty texts, while this gives
// the default name and "student". The ids are the same in both.
CommunityUserRef TeacherTestimonial::shownAuthor() const {
  return {name, writerKey(), authorUid, authorDeviceId, authorActorKey, {}};
}

QString TeacherTestimonialStore::signInSentence() {
  return QStringLiteral(u"سجّل الدخول بحسابك لكتابة كلمة أو تقييم على صفحة المعلم.");
}

TestimonialWriter TeacherTestimonialStore::currentWriter() {
  TestimonialWriter writer;
  if (const auto user = Cloud::auth().currentUser()) writer.uid = user->uid;
  writer.deviceId = TeacherSubmissionService::getDeviceId();
  // A guest may still have a uid from an anonymous account, so an empty uid is no test for a
  // guest; callers need this flag.
  writer.guest = !Cloud::auth().signedInUser();
  return writer;
}

QCoro::Task<std::optional<QList<TeacherTestimonial>>> TeacherTestimonialStore::load(QString pageKey) {
  try {
    // No order is asked for, so when a page has more than 20 testimonials this query does not say
    // which 20 come back.
    const Query query =
        testimonials().where(QStringLiteral("teacherKey"), WhereOp::equal, Json(json::toStd(pageKey))).limit(loadLimit);
    const QuerySnapshot snap = co_await query.get();
    QList<TeacherTestimonial> out;
    for (const DocumentSnapshot &doc : snap.docs) out.append(TeacherTestimonial::fromDocument(doc.id, doc.data));
    co_return out;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherProfile).noquote()
        << QStringLiteral("TeacherTestimonial load error: ") + QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

// Looks documents up by id instead of querying. The parameters are taken by value because the
// coroutine still needs them after it suspends.
QCoro::Task<bool> TeacherTestimonialStore::hasWritten(TestimonialWriter writer, QString pageKey) {
  try {
    QStringList keys{writer.actorKey()};
    // A guest with a uid is looked up under two keys, "uid_..." and "dev_...". Without a uid both
    // are the device key, and removeDuplicates saves the second read.
    if (writer.guest && !writer.deviceId.isEmpty()) keys << QStringLiteral("dev_") + writer.deviceId;
    keys.removeDuplicates();
    for (const QString &key : keys) {
      const DocumentSnapshot snap = co_await testimonials().doc(teacher_testimonial::documentIdFor(key, pageKey)).get();
      if (snap.exists) co_return true;
    }
    co_return false;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherProfile).noquote() << "TeacherTestimonialStore.hasWritten error:" << QString::fromUtf8(e.what());
  }
  // A failed read gives the same answer as no testimonial, so false is no proof that publishing
  // will succeed; publish looks for itself.
  co_return false;
}

QCoro::Task<QString> TeacherTestimonialStore::publish(TeacherTestimonialDraft draft, TestimonialWriter writer) {
  // Both refusals come before the first cloud call, and the blank message is reported first.
  if (draft.message.trimmed().isEmpty()) throw UserFacingError(QStringLiteral(u"يرجى كتابة رسالتك أو تقييمك أولاً"));
  // A testimonial shows on the teacher's page for everybody: it takes an account of the
  // writer's own, as a fresh guest account costs nothing and would let one person write again and
  // again.
  if (writer.guest || writer.uid.isEmpty()) throw UserFacingError(signInSentence());
  const DocumentReference ref =
      testimonials().doc(teacher_testimonial::documentIdFor(writer.actorKey(), draft.pageKey));
  // This read is there to give the writer a readable sentence. If another write lands between it
  // and the set below, the access rules still refuse the second one, as they allow creating a
  // testimonial but not changing it.
  const DocumentSnapshot existing = co_await ref.get();
  if (existing.exists) throw UserFacingError(QStringLiteral(u"لقد نشرت كلمتك على صفحة هذا المعلم من قبل"));
  const Json fields = teacher_testimonial::newFields(draft, writer);
  co_await ref.set(fields);
  co_return ref.id();
}

// Nothing is caught here: a refused or failed delete reaches the caller as an exception, and the
// caller must handle it.
QCoro::Task<> TeacherTestimonialStore::remove(QString docId) {
  const DocumentReference ref = testimonials().doc(docId);
  co_await ref.remove();
}
