#include "academy/academy_loader.h"

#include <algorithm>

#include "academy/academy_link.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/query.h"
#include "platform/core/detached_task.h"
#include "academy/academy_log.h"
#include "platform/core/preferences.h"
#include "students/students_preference_keys.h"
#include "services/device_state_scope.h"
#include "students/parent_follow_up.h"
#include "students/student_auth_service.h"
#include "students/student_portal_code.h"
#include "teacher_groups/student_portal_summary.h"

namespace {
const QString kService = QStringLiteral("AcademyPortal");

QString notFoundMessage(const QString &slug) {
  return QStringLiteral(u"لم يتم العثور على أكاديمية بهذا الرابط (") + slug +
         QStringLiteral(u"). تأكد من الرابط مع معلمك.");
}

QString unregisteredNotice(const QString &code) {
  return QStringLiteral(u"كود الطالب (") + code +
         QStringLiteral(u") غير مسجّل لدى هذا المعلم بعد — تأكد من الكود أو احجز مع المعلم للحصول على كودك.");
}

QString textOrEmpty(const Json &map, const char *key) {
  return map.is_object() && map.contains(key) && map.at(key).is_string()
             ? QString::fromStdString(map.at(key).get<std::string>())
             : QString();
}

void newestFirst(QList<Json> &list) {
  std::stable_sort(list.begin(), list.end(), [](const Json &a, const Json &b) {
    return textOrEmpty(a, "createdAt") > textOrEmpty(b, "createdAt");
  });
}

// The summary of the full code, by its exact id; none for a short code or a wrong one.
QCoro::Task<std::optional<Json>> readPortal(QString teacherId, QString code, QString *notice) {
  if (!student_portal_code::isFull(code)) co_return std::nullopt;
  try {
    const DocumentSnapshot snap =
        co_await Cloud::documents()
            .doc(student_portal_summary::documentPath(teacherId, student_portal_code::documentId(code)))
            .get();
    if (snap.exists && !snap.data.empty()) co_return snap.data;
  } catch (const CloudError &e) {
    qCWarning(lcAcademy).noquote() << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("readPortal"))
                                   << e.text();
    if (e.code() == QStringLiteral("resource-exhausted")) *notice = cloud_error_text::tooManyWrongCodes();
  } catch (const std::exception &e) {
    qCWarning(lcAcademy).noquote() << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("readPortal"))
                                   << QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

QCoro::Task<QList<Json>> readExams(QString teacherId) {
  QList<Json> exams;
  try {
    // The lists students may read: the teacher's public exams, their answers sealed away.
    const QuerySnapshot found = co_await Cloud::documents()
                                    .collection(QStringLiteral("online_exams"))
                                    .where(QStringLiteral("teacherUid"), WhereOp::equal, json::toStd(teacherId))
                                    .where(QStringLiteral("visibility"), WhereOp::equal, Json("public"))
                                    .where(QStringLiteral("answersSealed"), WhereOp::equal, Json(true))
                                    .limit(35)
                                    .get();
    for (const DocumentSnapshot &doc : found.docs) {
      Json exam = doc.data.is_object() ? doc.data : Json::object();
      exam["id"] = json::toStd(doc.id);
      exams.push_back(exam);
    }
    newestFirst(exams);
  } catch (const std::exception &e) {
    qCWarning(lcAcademy).noquote() << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("readExams"))
                                   << QString::fromUtf8(e.what());
    exams.clear();
  }
  co_return exams;
}

QString examText(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key) || map.at(key).is_null()) return {};
  return json::asText(map.at(key)).trimmed();
}

// An exam document as its feed card shows it; none (logged) when a figure is of another kind.
std::optional<OnlineExamSummary> examSummary(const Json &exam) {
  Json map = Json::object();
  map["examId"] = json::toStd(examText(exam, "id"));
  for (const char *key : {"shareCode", "gradeId", "gradeTitle", "unitLabel", "topScoreName"})
    map[key] = json::toStd(examText(exam, key));
  const QString title = examText(exam, "title");
  map["title"] = json::toStd(title.isEmpty() ? QStringLiteral(u"اختبار إلكتروني") : title);
  if (exam.contains("questionCount")) {
    map["questionCount"] = exam.at("questionCount");
  } else {
    map["questionCount"] = exam.contains("questions") && exam.at("questions").is_array()
                               ? static_cast<int>(exam.at("questions").size())
                               : 0;
  }
  for (const char *key : {"totalMarks", "timeLimitMinutes", "attemptsCount", "averagePercent", "topScorePercent"})
    map[key] = exam.contains(key) ? exam.at(key) : Json(0);
  for (const char *key : {"allowRetake", "isClosed"}) map[key] = exam.contains(key) ? exam.at(key) : Json(false);
  // An exam that keeps its questions behind a code stores no form of the code, only the mark.
  map["hasPasscode"] = !examText(exam, "passcode").isEmpty() || json::boolean(exam, "passcodeSealed");
  try {
    return OnlineExamSummary::fromMap(map);
  } catch (const std::exception &e) {
    // The exam is left off the academy's list; the others still show.
    qCWarning(lcAcademy).noquote() << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("examSummary"))
                                   << QString::fromUtf8(e.what()) << "(exam" << examText(exam, "id") << "left out)";
    return std::nullopt;
  }
}

QCoro::Task<QList<Json>> readNotes(QString teacherId) {
  QList<Json> notes;
  try {
    const QuerySnapshot found = co_await Cloud::documents()
                                    .collection(QStringLiteral("teachers_posts"))
                                    .where(QStringLiteral("authorUid"), WhereOp::equal, json::toStd(teacherId))
                                    .limit(25)
                                    .get();
    for (const DocumentSnapshot &doc : found.docs) {
      if (textOrEmpty(doc.data, "targetAudience") == QLatin1String("link_only")) continue;
      // A post whose content lies behind its code has nothing to show here.
      if (json::boolean(doc.data, "passcodeSealed") && textOrEmpty(doc.data, "onlineExamId").isEmpty() &&
          !(doc.data.contains("onlineExamSummary") && doc.data["onlineExamSummary"].is_object()))
        continue;
      notes.push_back(doc.data);
    }
    newestFirst(notes);
  } catch (const std::exception &e) {
    qCWarning(lcAcademy).noquote() << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("readNotes"))
                                   << QString::fromUtf8(e.what());
    notes.clear();
  }
  co_return notes;
}

void rememberLater(const QString &slug, const QString &code, bool portalFound) {
  students_preferences::academySlug.set(slug);
  if (code.isEmpty()) return;
  students_preferences::academyCode.set(code);
  if (portalFound) runDetached(StudentAuthService::updateLinkedTeacher(slug, code));
}
}  // namespace

namespace academy_loader {

RememberedAcademy startingAcademy(const QString &teacherSlug, const QString &studentCode) {
  const auto &student = StudentAuthService::currentStudentNotifier().value();
  const auto pick = [](const QString &given, const PreferenceKey<QString> &key, const QString &linked) {
    if (!given.trimmed().isEmpty()) return given.trimmed();
    QString stored = key.get().trimmed();
    if (!stored.isEmpty()) return stored;
    return linked.trimmed();
  };
  return {pick(teacherSlug, students_preferences::academySlug, student ? student->linkedTeacherSlug : QString()),
          pick(studentCode, students_preferences::academyCode, student ? student->linkedStudentCode : QString())};
}

QCoro::Task<AcademyLoad> loadAcademy(QString input, QString code, bool remember) {
  AcademyLoad load;
  const academy_link::JoinInput parsed = academy_link::parseJoinInput(input, code);
  load.slug = parsed.slug;
  load.code = parsed.code;
  if (load.slug.isEmpty()) {
    load.outcome = AcademyLoad::Outcome::emptySlug;
    load.message = QStringLiteral(u"يرجى إدخال رابط أو كود المعلم أولاً (مثال: mr-ahmed).");
    co_return load;
  }
  // What was typed names a document: anything but letters, digits and dashes reads nothing.
  if (!academy_link::isSafeSlug(load.slug)) {
    load.outcome = AcademyLoad::Outcome::notFound;
    load.message = notFoundMessage(load.slug);
    co_return load;
  }
  try {
    const std::optional<DocumentSnapshot> found = co_await ParentFollowUp::findTeacher(load.slug);
    if (!found || !found->data.is_object() || found->data.empty()) {
      load.outcome = AcademyLoad::Outcome::notFound;
      load.message = notFoundMessage(load.slug);
      co_return load;
    }
    AcademyState &state = load.state;
    state.teacherId = found->id;
    state.teacher = found->data;
    if (found->data.contains("appConfig") && found->data.at("appConfig").is_object())
      state.appConfig = found->data.at("appConfig");
    QString notice;
    // A short code names the student on the teacher's sheets but opens nothing: the student is
    // asked for the whole code, as the parent's look-up asks, not told it is not registered.
    if (!load.code.isEmpty() && !student_portal_code::isFull(load.code))
      notice = student_portal_code::incompleteCodeSentence(load.code);
    else if (!load.code.isEmpty() && academy_link::isSafeCode(load.code))
      if (const std::optional<Json> portal = co_await readPortal(state.teacherId, load.code, &notice))
        state.portal = AcademyPortal::fromMap(*portal);
    for (const Json &exam : co_await readExams(state.teacherId)) {
      if (std::optional<OnlineExamSummary> summary = examSummary(exam)) state.exams.push_back(*summary);
    }
    for (const Json &post : co_await readNotes(state.teacherId)) state.notes.push_back(AcademyNote::fromMap(post));
    if (remember) rememberLater(load.slug, load.code, state.portal.has_value());
    if (!load.code.isEmpty() && !state.portal) load.message = notice.isEmpty() ? unregisteredNotice(load.code) : notice;
    load.outcome = AcademyLoad::Outcome::loaded;
  } catch (const CloudError &e) {
    qCWarning(lcAcademy).noquote() << "AcademyPortal.loadAcademy error:" << e.text()
                                   << "(shown: the academy could not be loaded)";
    load.outcome = AcademyLoad::Outcome::failed;
    load.message = QStringLiteral(u"تعذر تحميل بيانات الأكاديمية حالياً: ") + cloud_error_text::sentence(e);
  } catch (const std::exception &) {
    load.outcome = AcademyLoad::Outcome::failed;
    load.message = QStringLiteral(u"تعذر تحميل بيانات الأكاديمية حالياً: ") +
                   cloud_error_text::forCurrentFailure(lcAcademy(), QStringLiteral("AcademyPortal loadAcademy"));
  }
  co_return load;
}

void forgetAcademy() {
  students_preferences::academySlug.remove();
  students_preferences::academyCode.remove();
}

bool hasRememberedAcademy() { return !students_preferences::academySlug.get().trimmed().isEmpty(); }

}  // namespace academy_loader
