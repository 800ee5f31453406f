#include "students/parent_follow_up.h"

#include <QRegularExpression>
#include <QUrl>

#include "platform/core/stored_number.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/cloud_ids.h"
#include "students/students_log.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "platform/core/typed_secret.h"
#include "students/students_preference_keys.h"
#include "platform/core/brand_colors.h"
#include "services/device_state_scope.h"
#include "students/student_portal_code.h"
#include "teacher_accounts/teacher_name_claims.h"

namespace {
namespace keys = students_preferences;
const QString kAbsentLabel = QStringLiteral(u"تنبيه غياب جديد");
const QString kGradeLabel = QStringLiteral(u"درجة جديدة");

std::optional<LinkedChildRef> refFrom(const Json &value) {
  if (!value.is_object()) return std::nullopt;
  LinkedChildRef ref{json::asText(value.value("teacherSlug", Json())).trimmed(),
                     json::asText(value.value("studentCode", Json())).trimmed()};
  if (ref.teacherSlug.isEmpty() || ref.studentCode.isEmpty()) return std::nullopt;
  return ref;
}

QString trimmedField(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key)) return {};
  return json::asText(map.at(key)).trimmed();
}

ChildPortalSnapshot withoutPortal(const LinkedChildRef &child, const QString &error) {
  ChildPortalSnapshot snapshot;
  snapshot.child = child;
  snapshot.teacherName = child.teacherSlug;
  snapshot.brandColor = QColor(BrandColors::navy);
  snapshot.errorText = error;
  return snapshot;
}

QString teacherNameOf(const Json &teacher, const Json &appConfig) {
  for (const QString &name : {trimmedField(appConfig, "appName"), trimmedField(teacher, "claimedTeacherName")}) {
    if (!name.isEmpty()) return name;
  }
  if (teacher.contains("displayName")) return trimmedField(teacher, "displayName");
  return QStringLiteral(u"المعلم");
}

// A slug leads to the profile that held it first. No profile can take a slug another account
// has claimed (and none gives one up without its claim), so a profile that carries the slug
// without holding its claim, made before the claim, has carried it since before the claim was
// made (a profile from before claims): it comes before the claim's owner, and a later claim
// never takes a teacher's slug over. One made after the claim comes after it. A claim its first carrier took back says
// so and leads to its owner. Otherwise the slug leads to the account that claimed it; two profiles from before claims
// with one slug name nobody.
QCoro::Task<std::optional<DocumentSnapshot>> findTeacherBySlug(QString slug) {
  const QString lowered = slug.toLower();
  const std::optional<teacher_name_claims::SlugClaim> claim = co_await teacher_name_claims::slugClaimOf(lowered);
  const std::optional<QString> owner = claim ? std::optional<QString>(claim->uid) : std::nullopt;
  if (claim && claim->takenBack) {
    const DocumentSnapshot firstCarrier =
        co_await Cloud::documents().doc(QStringLiteral("teachers/") + claim->uid).get();
    if (firstCarrier.exists) co_return firstCarrier;
  }
  const QuerySnapshot bySlug = co_await Cloud::documents()
                                   .collection(QStringLiteral("teachers"))
                                   .where(QStringLiteral("appSlug"), WhereOp::equal, json::toStd(lowered))
                                   .limit(3)
                                   .get();
  QList<DocumentSnapshot> earlier;
  for (const DocumentSnapshot &doc : bySlug.docs)
    if (!owner || (doc.id != *owner && teacher_name_claims::madeBefore(doc.data, *claim))) earlier << doc;
  if (earlier.size() == 1) co_return earlier.front();
  if (!earlier.isEmpty()) co_return std::nullopt;
  if (owner) {
    const DocumentReference ownerDocument = Cloud::documents().doc(QStringLiteral("teachers/") + *owner);
    const DocumentSnapshot claimed = co_await ownerDocument.get();
    if (claimed.exists) co_return claimed;
    co_return std::nullopt;
  }
  // A slug can also be the teacher's document id; one that cannot be an id names nobody.
  if (!cloud_ids::idProblem(slug).isEmpty()) co_return std::nullopt;
  const DocumentSnapshot byId = co_await Cloud::documents().doc(QStringLiteral("teachers/") + slug).get();
  if (byId.exists) co_return byId;
  co_return std::nullopt;
}

int wholeNumber(const Json &map, const char *key) {
  if (!map.contains(key)) return 0;
  const Json &value = map.at(key);
  if (!value.is_number()) throw std::runtime_error(std::string(key) + " is not a number");
  const std::optional<int> whole = stored_number::wholePart(value, stored_number::anyWhole);
  if (!whole) throw std::runtime_error(std::string(key) + " is past the range of an int");
  return *whole;
}
}  // namespace

namespace {
std::function<void(const QString &)> &actionRecorder() {
  static std::function<void(const QString &)> recorder;
  return recorder;
}
}  // namespace

void ParentFollowUp::setActionRecorder(std::function<void(const QString &)> recorder) {
  actionRecorder() = std::move(recorder);
}

void ParentFollowUp::recordAction(const QString &action) {
  if (actionRecorder()) actionRecorder()(action);
}

Json LinkedChildRef::toJson() const {
  return Json{{"teacherSlug", json::toStd(teacherSlug)}, {"studentCode", json::toStd(studentCode)}};
}

QList<LinkedChildRef> ParentFollowUp::loadRefs() {
  QList<LinkedChildRef> refs;
  const preference_aside::Reader reader{keys::linkedChildren.storedKey(), QStringLiteral("ParentFollowUp loadRefs"),
                                        preference_aside::noticeAbout(QStringLiteral(u"الأبناء المرتبطين"))};
  const preference_aside::JsonText stored = preference_aside::readJsonText(reader);
  if (stored.value && stored.value->is_array()) {
    bool skipped = false;
    for (const Json &element : *stored.value) {
      if (auto ref = refFrom(element))
        refs.push_back(*ref);
      else
        skipped = true;
    }
    // What cannot be read goes aside with the whole list; the children that can be read stay.
    if (skipped && !stored.keptAside) preference_aside::keepAside(reader, QStringLiteral("unreadable children"));
    if (skipped || stored.keptAside) saveRefs(refs);
  } else if (stored.value && !stored.keptAside) {
    preference_aside::keepAside(reader, QStringLiteral("not a list"));
  }
  if (!refs.isEmpty()) return refs;
  const QString slug = keys::academySlug.get().trimmed();
  const QString code = keys::academyCode.get().trimmed();
  if (slug.isEmpty() || code.isEmpty()) return refs;
  refs.push_back({slug, normalizeStudentCode(code)});
  saveRefs(refs);
  return refs;
}

void ParentFollowUp::saveRefs(const QList<LinkedChildRef> &refs) {
  Json list = Json::array();
  for (const LinkedChildRef &ref : refs) list.push_back(ref.toJson());
  keys::linkedChildren.set(json::dumpText(list));
}

QList<LinkedChildRef> ParentFollowUp::link(const LinkedChildRef &child, const QList<LinkedChildRef> &refs) {
  QList<LinkedChildRef> next{child};
  for (const LinkedChildRef &ref : refs) {
    const bool same =
        ref.teacherSlug.compare(child.teacherSlug, Qt::CaseInsensitive) == 0 && ref.studentCode == child.studentCode;
    if (!same) next.push_back(ref);
  }
  saveRefs(next);
  keys::academySlug.set(child.teacherSlug);
  keys::academyCode.set(child.studentCode);
  recordAction(QStringLiteral("child_linked"));
  return next;
}

QList<LinkedChildRef> ParentFollowUp::remove(const LinkedChildRef &child, const QList<LinkedChildRef> &refs) {
  QList<LinkedChildRef> rest;
  for (const LinkedChildRef &ref : refs) {
    if (!(ref == child)) rest.push_back(ref);
  }
  saveRefs(rest);
  return rest;
}

QCoro::Task<ChildPortalSnapshot> ParentFollowUp::fetchChildSnapshot(LinkedChildRef child) {
  try {
    const auto teacher = co_await findTeacher(child.teacherSlug);
    if (!teacher || !teacher->data.is_object() || teacher->data.empty()) {
      co_return withoutPortal(
          child, QStringLiteral(u"لم يتم العثور على معلم بهذا الكود (") + child.teacherSlug + QStringLiteral(")."));
    }
    const Json &data = teacher->data;
    ChildPortalSnapshot snapshot;
    snapshot.child = child;
    if (data.contains("appConfig") && data.at("appConfig").is_object()) snapshot.appConfig = data.at("appConfig");
    snapshot.teacherName = teacherNameOf(data, snapshot.appConfig);
    snapshot.teacherPhotoUrl = trimmedField(data, "photoUrl");
    snapshot.teacherWhatsapp = trimmedField(data, "whatsapp");
    if (snapshot.teacherWhatsapp.isEmpty()) snapshot.teacherWhatsapp = trimmedField(data, "phone");
    snapshot.brandColor = parseHexColor(trimmedField(snapshot.appConfig, "themeColor"));
    const QString code = normalizeStudentCode(child.studentCode);
    // The short code alone opens nothing: the portal is found by the full code's secret.
    if (!student_portal_code::isFull(code)) {
      snapshot.errorText = student_portal_code::incompleteCodeSentence(code);
      co_return snapshot;
    }
    const DocumentSnapshot portal =
        co_await Cloud::documents()
            .doc(QStringLiteral("teachers/") + teacher->id + QStringLiteral("/student_portals/") +
                 student_portal_code::documentId(code))
            .get();
    if (portal.exists) snapshot.portal = portal.data;
    if (snapshot.portal) {
      snapshot.alertLabel = checkAndNotifyChanges(*snapshot.portal, code, teacher->id);
    } else {
      snapshot.errorText = QStringLiteral(u"لم يُعثر على كود الطالب (") + code + QStringLiteral(u") لدى ") +
                           snapshot.teacherName + QStringLiteral(u" — تأكد من الكود ومزامنة المعلم لطلابه.");
    }
    co_return snapshot;
  } catch (const CloudError &e) {
    qCWarning(lcStudents).noquote() << QStringLiteral("ParentFollowUp fetchChildSnapshot error: ") + e.text();
    if (e.code() == QStringLiteral("resource-exhausted")) {
      ChildPortalSnapshot snapshot = withoutPortal(child, cloud_error_text::tooManyWrongCodes());
      snapshot.throttled = true;
      co_return snapshot;
    }
    co_return withoutPortal(child,
                            QStringLiteral(u"تعذر تحميل بيانات المتابعة حالياً: ") + cloud_error_text::sentence(e));
  } catch (const std::exception &) {
    co_return withoutPortal(child, QStringLiteral(u"تعذر تحميل بيانات المتابعة حالياً: ") +
                                       cloud_error_text::forCurrentFailure(
                                           lcStudents(), QStringLiteral("ParentFollowUp fetchChildSnapshot")));
  }
}

QString ParentFollowUp::checkAndNotifyChanges(const Json &portal, const QString &studentCode,
                                              const QString &teacherDocId) {
  const QString part = teacherDocId + QLatin1Char('_') + studentCode;
  try {
    const int absences = wholeNumber(portal, "absentCount");
    const int gradesCount =
        portal.contains("grades") && portal.at("grades").is_array() ? static_cast<int>(portal.at("grades").size()) : 0;
    QString lastAbsent;
    if (portal.contains("attendanceHistory") && portal.at("attendanceHistory").is_array()) {
      for (const Json &entry : portal.at("attendanceHistory")) {
        if (entry.is_object() && json::asText(entry.value("status", Json())) == QStringLiteral("absent")) {
          lastAbsent = json::asText(entry.value("date", Json())).trimmed();
          break;
        }
      }
    }
    QString label;
    const QString previousText = keys::childState.get(part);
    if (!previousText.isEmpty()) {
      const auto previous = json::parse(previousText);
      if (!previous || !previous->is_object()) throw std::runtime_error("stored state is not an object");
      if (wholeNumber(*previous, "absentCount") < absences ||
          (!lastAbsent.isEmpty() && lastAbsent != json::string(*previous, "lastAbsentDate"))) {
        label = kAbsentLabel;
      } else if (wholeNumber(*previous, "gradesCount") < gradesCount) {
        label = kGradeLabel;
      }
      if (label == kAbsentLabel) recordAction(QStringLiteral("absence_alert_triggered"));
      if (label == kGradeLabel) recordAction(QStringLiteral("grade_alert_triggered"));
    }
    keys::childState.set(part, json::dumpText(Json{{"absentCount", absences},
                                                   {"lastAbsentDate", json::toStd(lastAbsent)},
                                                   {"gradesCount", gradesCount}}));
    return label;
  } catch (const std::exception &e) {
    qCWarning(lcStudents).noquote() << QStringLiteral("ParentFollowUp checkAndNotifyChanges error: ") +
                                           QString::fromUtf8(e.what());
    return {};
  }
}

QString ParentFollowUp::extractSlug(const QString &typed) {
  // A link or a teacher's code copied from a chat, without the marks nobody sees.
  QString result = typed_secret::pastedText(typed);
  const QUrl url(result);
  if (url.isValid() && (!url.scheme().isEmpty() || result.contains(QStringLiteral("/t/")))) {
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const qsizetype marker = [&] {
      for (qsizetype i = 0; i < segments.size(); ++i) {
        if (segments[i] == QStringLiteral("t") || segments[i] == QStringLiteral("app")) return i;
      }
      return qsizetype(-1);
    }();
    if (marker >= 0 && marker + 1 < segments.size()) {
      result = segments[marker + 1];
    } else if (!segments.isEmpty()) {
      result = segments.last();
    }
  }
  while (result.startsWith(QLatin1Char('/'))) result.remove(0, 1);
  while (result.endsWith(QLatin1Char('/'))) result.chop(1);
  return result.trimmed();
}

QString ParentFollowUp::normalizeStudentCode(const QString &typed) { return student_portal_code::normalize(typed); }

QColor ParentFollowUp::parseHexColor(const QString &text) {
  static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{6}$"));
  QString digits = text.trimmed();
  if (digits.startsWith(QLatin1Char('#'))) digits.remove(0, 1);
  if (!hex.match(digits).hasMatch()) return QColor(BrandColors::navy);
  return QColor(QStringLiteral("#") + digits);
}

QString ParentFollowUp::cleanPhoneForWa(const QString &phone) { return WhatsAppLaunchHelper::normalizePhone(phone); }

QCoro::Task<std::optional<DocumentSnapshot>> ParentFollowUp::findTeacher(QString slug) {
  return findTeacherBySlug(std::move(slug));
}
