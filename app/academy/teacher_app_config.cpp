#include "academy/teacher_app_config.h"

#include <QSet>

#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"

namespace teacher_app_config {

const QList<TeacherAppPaletteColor> &palette() {
  static const QList<TeacherAppPaletteColor> colors{{QStringLiteral("#0B2C59"), QStringLiteral(u"كحلي رسمي")},
                                                    {QStringLiteral("#065F46"), QStringLiteral(u"زمردي أكاديمي")},
                                                    {QStringLiteral("#4C1D95"), QStringLiteral(u"ملكي بنفسجي")},
                                                    {QStringLiteral("#0369A1"), QStringLiteral(u"أزرق سماوي")},
                                                    {QStringLiteral("#7C2D12"), QStringLiteral(u"عنابي فاخر")},
                                                    {QStringLiteral("#1E293B"), QStringLiteral(u"رمادي فحمي")}};
  return colors;
}

const QString &defaultThemeHex() {
  static const QString hex = QStringLiteral("#0B2C59");
  return hex;
}

QColor paletteColor(const QString &hex) {
  for (const TeacherAppPaletteColor &color : palette()) {
    if (color.hex == hex) return QColor(color.hex);
  }
  return QColor(defaultThemeHex());
}

const QStringList &gradeNames() {
  static const QStringList names{QStringLiteral(u"الصف الرابع الابتدائي"), QStringLiteral(u"الصف الخامس الابتدائي"),
                                 QStringLiteral(u"الصف السادس الابتدائي"), QStringLiteral(u"الصف الأول الإعدادي"),
                                 QStringLiteral(u"الصف الثاني الإعدادي"),  QStringLiteral(u"الصف الثالث الإعدادي"),
                                 QStringLiteral(u"الصف الأول الثانوي"),    QStringLiteral(u"الصف الثاني الثانوي"),
                                 QStringLiteral(u"الصف الثالث الثانوي")};
  return names;
}

const QStringList &curriculumTrackNames() {
  static const QStringList names{QStringLiteral(u"المنهج الحكومي (Connect)"), QStringLiteral(u"مدارس اللغات والتجريبي"),
                                 QStringLiteral(u"التعليم الأزهري"), QStringLiteral(u"تأسيس وفونكس ومحادثة")};
  return names;
}

const QStringList &settingKeys() {
  static const QStringList keys{QStringLiteral("enabled"),
                                QStringLiteral("appName"),
                                QStringLiteral("shortName"),
                                QStringLiteral("tagline"),
                                QStringLiteral("themeColor"),
                                QStringLiteral("announcement"),
                                QStringLiteral("showExams"),
                                QStringLiteral("showLeaderboard"),
                                QStringLiteral("showNotes"),
                                QStringLiteral("showPosts"),
                                QStringLiteral("showSchedules"),
                                QStringLiteral("showContact"),
                                QStringLiteral("showBooking"),
                                QStringLiteral("enableGames"),
                                QStringLiteral("enableDictionary"),
                                QStringLiteral("enableDictation"),
                                QStringLiteral("enableQuestionBank"),
                                QStringLiteral("enableAiTutor"),
                                QStringLiteral("enableStudentPortal"),
                                QStringLiteral("requireStudentCode"),
                                QStringLiteral("showStudentAttendance"),
                                QStringLiteral("showStudentGrades"),
                                QStringLiteral("showStudentRank"),
                                QStringLiteral("showStudentNote"),
                                QStringLiteral("showStudentFees"),
                                QStringLiteral("enabledGrades"),
                                QStringLiteral("accessPasscode"),
                                QStringLiteral("enableLiveClass"),
                                QStringLiteral("liveClassTitle"),
                                QStringLiteral("liveClassTime"),
                                QStringLiteral("liveClassUrl"),
                                QStringLiteral("liveClassPdfUrl"),
                                QStringLiteral("introVideoUrl"),
                                QStringLiteral("teachingMode"),
                                QStringLiteral("sessionPriceOnline"),
                                QStringLiteral("monthlyPriceCenter"),
                                QStringLiteral("experienceYears"),
                                QStringLiteral("qualifications"),
                                QStringLiteral("sessionDuration"),
                                QStringLiteral("responseSpeed"),
                                QStringLiteral("curriculumTracks"),
                                QStringLiteral("showInDirectory")};
  return keys;
}

const QStringList &flagKeys() {
  static const QStringList keys{QStringLiteral("enabled"),
                                QStringLiteral("showExams"),
                                QStringLiteral("showLeaderboard"),
                                QStringLiteral("showNotes"),
                                QStringLiteral("showPosts"),
                                QStringLiteral("showSchedules"),
                                QStringLiteral("showContact"),
                                QStringLiteral("showBooking"),
                                QStringLiteral("enableGames"),
                                QStringLiteral("enableDictionary"),
                                QStringLiteral("enableDictation"),
                                QStringLiteral("enableQuestionBank"),
                                QStringLiteral("enableAiTutor"),
                                QStringLiteral("enableStudentPortal"),
                                QStringLiteral("requireStudentCode"),
                                QStringLiteral("showStudentAttendance"),
                                QStringLiteral("showStudentGrades"),
                                QStringLiteral("showStudentRank"),
                                QStringLiteral("showStudentNote"),
                                QStringLiteral("showStudentFees"),
                                QStringLiteral("enableLiveClass"),
                                QStringLiteral("showInDirectory")};
  return keys;
}

bool flagDefault(const QString &key) {
  return key != QLatin1String("enableLiveClass") && key != QLatin1String("showStudentFees");
}

const QStringList &textKeys() {
  static const QStringList keys{QStringLiteral("appName"),
                                QStringLiteral("shortName"),
                                QStringLiteral("tagline"),
                                QStringLiteral("slug"),
                                QStringLiteral("announcement"),
                                QStringLiteral("accessPasscode"),
                                QStringLiteral("liveClassTitle"),
                                QStringLiteral("liveClassTime"),
                                QStringLiteral("liveClassUrl"),
                                QStringLiteral("liveClassPdfUrl"),
                                QStringLiteral("introVideoUrl"),
                                QStringLiteral("sessionPriceOnline"),
                                QStringLiteral("monthlyPriceCenter"),
                                QStringLiteral("experienceYears"),
                                QStringLiteral("qualifications"),
                                QStringLiteral("sessionDuration"),
                                QStringLiteral("responseSpeed")};
  return keys;
}

}  // namespace teacher_app_config

namespace {
using namespace teacher_app_config;

// A stored text that is present and not blank, trimmed; none otherwise (a value of another
// type counts as absent).
std::optional<QString> usableText(const Json &map, const QString &key) {
  const std::string k = key.toStdString();
  if (!map.is_object() || !map.contains(k) || !map.at(k).is_string()) return std::nullopt;
  const QString value = QString::fromStdString(map.at(k).get<std::string>()).trimmed();
  if (value.isEmpty()) return std::nullopt;
  return value;
}

std::optional<QString> usable(const QString &text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QString cutTo16(const QString &text) { return text.size() > 16 ? text.left(16) : text; }

QStringList storedList(const Json &map, const char *key) {
  QStringList out;
  if (!map.is_object() || !map.contains(key) || !map.at(key).is_array()) return out;
  for (const Json &element : map.at(key)) {
    const QString text = json::asText(element).trimmed();
    if (!text.isEmpty() && !out.contains(text)) out.push_back(text);
  }
  return out;
}

Json listJson(const QStringList &list) {
  Json out = Json::array();
  for (const QString &item : list) out.push_back(json::toStd(item));
  return out;
}
}  // namespace

void TeacherAppDraft::toggle(QStringList &list, const QString &value) {
  if (!list.removeOne(value)) list.push_back(value);
}

TeacherAppDraft TeacherAppDraft::hydrate(const std::optional<TeacherProfile> &profile) {
  TeacherAppDraft d;
  const Json stored =
      profile && profile->appConfig && profile->appConfig->is_object() ? *profile->appConfig : Json::object();
  QString defaultName = QStringLiteral(u"تطبيق المعلم");
  if (profile) {
    if (const auto claimed = usable(profile->claimedTeacherName)) {
      defaultName = *claimed;
    } else if (const auto display = usable(profile->displayName)) {
      defaultName = *display;
    }
  }
  d.setText(QStringLiteral("appName"), usableText(stored, QStringLiteral("appName")).value_or(defaultName));
  d.setText(QStringLiteral("shortName"),
            usableText(stored, QStringLiteral("shortName")).value_or(cutTo16(defaultName)));
  QString tagline = QStringLiteral(u"معلم لغة إنجليزية • اختبارات إلكترونية ومذكرات");
  if (const auto own = usableText(stored, QStringLiteral("tagline"))) {
    tagline = *own;
  } else if (profile && usable(profile->schoolName)) {
    tagline = profile->schoolName.trimmed();
  }
  d.setText(QStringLiteral("tagline"), tagline);
  d.setText(QStringLiteral("slug"), suggestSlug(profile));
  for (const char *key :
       {"announcement", "accessPasscode", "liveClassTitle", "liveClassTime", "liveClassUrl", "liveClassPdfUrl",
        "introVideoUrl", "sessionPriceOnline", "monthlyPriceCenter", "experienceYears", "qualifications"}) {
    d.setText(QString::fromLatin1(key), usableText(stored, QString::fromLatin1(key)).value_or(QString()));
  }
  d.setText(QStringLiteral("sessionDuration"),
            usableText(stored, QStringLiteral("sessionDuration")).value_or(QStringLiteral(u"60 دقيقة")));
  d.setText(QStringLiteral("responseSpeed"),
            usableText(stored, QStringLiteral("responseSpeed")).value_or(QStringLiteral(u"يرد خلال ساعة")));
  d.teachingMode_ = usableText(stored, QStringLiteral("teachingMode")).value_or(QStringLiteral("both"));
  for (const QString &key : flagKeys()) {
    const std::string k = key.toStdString();
    d.flags_.insert(key, stored.contains(k) && stored.at(k).is_boolean() ? stored.at(k).get<bool>() : flagDefault(key));
  }
  const QString theme = usableText(stored, QStringLiteral("themeColor")).value_or(defaultThemeHex());
  d.themeHex_ = defaultThemeHex();
  for (const TeacherAppPaletteColor &color : palette()) {
    if (color.hex == theme) d.themeHex_ = theme;
  }
  d.enabledGrades_ = storedList(stored, "enabledGrades");
  d.curriculumTracks_ = storedList(stored, "curriculumTracks");
  return d;
}

QString TeacherAppDraft::suggestSlug(const std::optional<TeacherProfile> &profile) {
  if (!profile) return QStringLiteral("mr-english");
  if (!profile->appSlug.trimmed().isEmpty()) return TeacherAuthService::sanitizeAppSlug(profile->appSlug);
  const QString english = TeacherAuthService::sanitizeAppSlug(profile->examHeaderNameEn);
  if (!profile->examHeaderNameEn.trimmed().isEmpty() && english.size() >= kSlugMinChars) return english;
  const QString mailbox = TeacherAuthService::sanitizeAppSlug(profile->email.section(QLatin1Char('@'), 0, 0));
  if (mailbox.size() >= kSlugMinChars) return mailbox;
  return QStringLiteral("teacher-") + (profile->uid.size() < 6 ? profile->uid : profile->uid.left(6).toLower());
}

Json TeacherAppDraft::buildConfigMap(const std::optional<TeacherProfile> &profile) const {
  QString appName = text(QStringLiteral("appName")).trimmed();
  if (appName.isEmpty()) appName = profile ? profile->displayName : QStringLiteral(u"تطبيق المعلم");
  QString shortName = text(QStringLiteral("shortName")).trimmed();
  if (shortName.isEmpty()) shortName = cutTo16(appName);
  Json map = Json::object();
  for (const QString &key : settingKeys()) {
    const std::string k = key.toStdString();
    if (key == QLatin1String("appName")) {
      map[k] = json::toStd(appName);
    } else if (key == QLatin1String("shortName")) {
      map[k] = json::toStd(shortName);
    } else if (key == QLatin1String("themeColor")) {
      map[k] = json::toStd(themeHex_);
    } else if (key == QLatin1String("teachingMode")) {
      map[k] = json::toStd(teachingMode_);
    } else if (key == QLatin1String("enabledGrades")) {
      map[k] = listJson(enabledGrades_);
    } else if (key == QLatin1String("curriculumTracks")) {
      map[k] = listJson(curriculumTracks_);
    } else if (key == QLatin1String("accessPasscode")) {
      // Students read this document: the passcode itself never goes into it.
      map[k] = "";
    } else if (flagKeys().contains(key)) {
      map[k] = flag(key);
    } else {
      map[k] = json::toStd(text(key).trimmed());
    }
  }
  map[kPasscodeSealedKey] = !text(QStringLiteral("accessPasscode")).trimmed().isEmpty();
  return map;
}
