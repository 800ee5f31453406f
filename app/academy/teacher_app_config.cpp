/*
 * Turns a teacher's stored settings into an editable draft, and the draft back into the
 * configuration to save. Loading fills each setting from the stored map or its fallback, then
 * settles the names, tagline, slug and theme from the profile and the palette. Saving walks the
 * same list of settings, so both directions cover the same keys. In between, the draft holds its
 * texts, switches and lists in three maps under the settings' stored keys.
 */
#include "academy/teacher_app_config.h"

#include <variant>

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

// Taken from the theme setting's own fallback, not from the first palette entry; the two have to
// agree for the default to be one of the colours offered.
const QString &defaultThemeHex() {
  static const QString hex = teacher_app_settings::themeColor.fallbackText();
  return hex;
}

// The match is exact, letter case included: "#065F46" is found, while "#065f46" gives the default
// colour.
QColor paletteColor(const QString &hex) {
  for (const TeacherAppPaletteColor &color : palette()) {
    if (color.hex == hex) return QColor(color.hex);
  }
  return QColor(defaultThemeHex());
}

// Stored lists are not checked against these names, so a grade reworded here stays in an already
// saved list under its former wording.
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

QStringList settingKeys() {
  QStringList keys;
  for (const teacher_app_settings::Setting &setting : teacher_app_settings::kStored)
    keys << teacher_app_settings::storedKey(setting);
  return keys;
}

}  // namespace teacher_app_config

namespace {
using namespace teacher_app_config;
namespace setting = teacher_app_settings;

// A stored text that is present and not blank, trimmed; none otherwise (a value of another
// type counts as absent).
std::optional<QString> usableText(const Json &map, const char *k) {
  // The type and the key are tested first because at() throws on a missing key and get() on a
  // value of another type.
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

// Counts UTF-16 units: a text of 20 keeps its first 16, and one of 16 or fewer is unchanged.
QString cutTo16(const QString &text) { return text.size() > 16 ? text.left(16) : text; }

QStringList storedList(const Json &map, const char *key) {
  QStringList out;
  if (!map.is_object() || !map.contains(key) || !map.at(key).is_array()) return out;
  for (const Json &element : map.at(key)) {
    const QString text = json::asText(element).trimmed();
    // Keeps the first of equal texts in stored order: "A", " A ", "", "B" gives "A", "B". toggle()
    // relies on this, since it takes out one occurrence only.
    if (!text.isEmpty() && !out.contains(text)) out.push_back(text);
  }
  return out;
}

// Calls the matching one of the three functions for each setting, in the stored order.
template <typename OnFlag, typename OnText, typename OnList>
void forEachStored(OnFlag onFlag, OnText onText, OnList onList) {
  for (const setting::Setting &each : setting::kStored) {
    // The variant holds pointers, so get_if gives a pointer to a pointer, hence the double
    // dereference.
    if (const auto *flag = std::get_if<const TeacherAppFlag *>(&each)) {
      onFlag(**flag);
    } else if (const auto *text = std::get_if<const TeacherAppText *>(&each)) {
      onText(**text);
    } else {
      // Whatever is neither a flag nor a text must be a list; std::get throws if a further kind is
      // ever added without a branch here.
      onList(*std::get<const TeacherAppList *>(each));
    }
  }
}

}  // namespace

// Switching a value off and on again moves it to the end: "A", "B" becomes "B", then "B", "A". A
// setting with no list yet starts from an empty one.
void TeacherAppDraft::toggle(const TeacherAppList &which, const QString &value) {
  QStringList &list = lists_[which.storedKey()];
  if (!list.removeOne(value)) list.push_back(value);
}

TeacherAppDraft TeacherAppDraft::hydrate(const std::optional<TeacherProfile> &profile) {
  TeacherAppDraft d;
  // With no profile, or a configuration that is absent or not an object, an empty object stands in
  // and every setting takes its fallback.
  const Json stored =
      profile && profile->appConfig && profile->appConfig->is_object() ? *profile->appConfig : Json::object();
  forEachStored(
      [&](const TeacherAppFlag &s) {
        // Only a real boolean counts; a stored 1 or "true" gives the fallback.
        d.setFlag(s,
                  stored.contains(s.key) && stored.at(s.key).is_boolean() ? stored.at(s.key).get<bool>() : s.fallback);
      },
      [&](const TeacherAppText &s) { d.setText(s, usableText(stored, s.key).value_or(s.fallbackText())); },
      [&](const TeacherAppList &s) { d.lists_.insert(s.storedKey(), storedList(stored, s.key)); });
  // The name, the short name and the tagline fall back on the profile; a usable stored text
  // is never blank, so a blank one here is one to fill.
  QString defaultName = QStringLiteral(u"تطبيق المعلم");
  // The claimed name wins over the display name, and the general name stays when both are blank.
  if (profile) {
    if (const auto claimed = usable(profile->claimedTeacherName)) {
      defaultName = *claimed;
    } else if (const auto display = usable(profile->displayName)) {
      defaultName = *display;
    }
  }
  if (d.text(setting::appName).isEmpty()) d.setText(setting::appName, defaultName);
  // Cut from the profile's name, not from the app name set just above, so a stored app name does
  // not shape a missing short name.
  if (d.text(setting::shortName).isEmpty()) d.setText(setting::shortName, cutTo16(defaultName));
  if (d.text(setting::tagline).isEmpty()) {
    d.setText(setting::tagline, profile && usable(profile->schoolName)
                                    ? profile->schoolName.trimmed()
                                    : QStringLiteral(u"معلم لغة إنجليزية • اختبارات إلكترونية ومذكرات"));
  }
  // Set after the stored settings are read, so the slug follows the profile whatever the map held.
  d.setText(setting::slug, suggestSlug(profile));
  // Read before the default overwrites it; the loop then puts it back only if the palette offers
  // it.
  const QString theme = d.themeHex();
  d.setThemeHex(defaultThemeHex());
  for (const TeacherAppPaletteColor &color : palette()) {
    if (color.hex == theme) d.setThemeHex(theme);
  }
  return d;
}

// Tries the saved slug, the English header name, the part of the email before "@", then the uid. A
// saved slug is returned whatever its sanitised length, while the next two need kSlugMinChars.
// With nothing else usable, a uid "AbCdEfGh" gives "teacher-abcdef".
QString TeacherAppDraft::suggestSlug(const std::optional<TeacherProfile> &profile) {
  if (!profile) return QStringLiteral("mr-english");
  if (!profile->appSlug.trimmed().isEmpty()) return TeacherAuthService::sanitizeAppSlug(profile->appSlug);
  QString english = TeacherAuthService::sanitizeAppSlug(profile->examHeaderNameEn);
  // The raw name is tested as well, so a blank one is passed over whatever the sanitiser makes of
  // it.
  if (!profile->examHeaderNameEn.trimmed().isEmpty() && english.size() >= kSlugMinChars) return english;
  QString mailbox = TeacherAuthService::sanitizeAppSlug(profile->email.section(QLatin1Char('@'), 0, 0));
  if (mailbox.size() >= kSlugMinChars) return mailbox;
  return QStringLiteral("teacher-") + (profile->uid.size() < 6 ? profile->uid : profile->uid.left(6).toLower());
}

TeacherAppConfig TeacherAppDraft::buildConfig(const std::optional<TeacherProfile> &profile) const {
  QString appName = text(setting::appName).trimmed();
  if (appName.isEmpty()) appName = profile ? profile->displayName : QStringLiteral(u"تطبيق المعلم");
  QString shortName = text(setting::shortName).trimmed();
  // Here the short name comes from the app name being saved, so clearing it in the draft derives
  // it afresh.
  if (shortName.isEmpty()) shortName = cutTo16(appName);
  TeacherAppConfig config;
  forEachStored([&](const TeacherAppFlag &s) { config.setFlag(s, flag(s)); },
                [&](const TeacherAppText &s) {
                  // Settings are recognised by address, which needs kStored to point at these very
                  // objects; a copy would miss its branch and the passcode would be written out as
                  // plain text.
                  if (&s == &setting::appName) {
                    config.setText(s, appName);
                  } else if (&s == &setting::shortName) {
                    config.setText(s, shortName);
                  } else if (&s == &setting::accessPasscode) {
                    // Students read this document: the passcode itself never goes into it.
                    config.setText(s, QString());
                  } else {
                    // A chosen text goes out exactly as the draft holds it; the others are
                    // trimmed.
                    config.setText(s, s.form == TeacherAppText::chosen ? text(s) : text(s).trimmed());
                  }
                },
                [&](const TeacherAppList &s) { config.setList(s, list(s)); });
  // Asks the draft, because the passcode in config is already blank. One of spaces only counts as
  // none.
  config.setPasscodeSealed(!text(setting::accessPasscode).trimmed().isEmpty());
  return config;
}
