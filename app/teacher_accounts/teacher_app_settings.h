// The settings of a teacher's own app, `appConfig` on the teacher's document, each declared once:
// its name here, its stored key and its default. The builder, the booking settings, the queries
// and the readers of the document all name a setting through these constants, so a key is
// spelt in one place only.
#pragma once
#include <QString>
#include <QStringList>
#include <variant>

// A switch, and the value it has when nothing usable is stored.
struct TeacherAppFlag {
  const char *key;
  bool fallback;
  QString storedKey() const { return QString::fromLatin1(key); }
};

// A text. A trimmed text is stored trimmed; a chosen one (a value picked from a fixed list, as
// the theme colour or the teaching mode) is stored as chosen. The fallback is taken when the
// stored text is missing or blank.
struct TeacherAppText {
  enum Form { trimmed, chosen };
  const char *key;
  const char16_t *fallback = u"";
  Form form = trimmed;
  QString storedKey() const { return QString::fromLatin1(key); }
  QString fallbackText() const { return QString::fromUtf16(fallback); }
};

// An ordered list of distinct texts.
struct TeacherAppList {
  const char *key;
  QString storedKey() const { return QString::fromLatin1(key); }
};

namespace teacher_app_settings {
// The name, short name and tagline fall back on the teacher's profile where nothing is stored.
inline constexpr TeacherAppFlag enabled{"enabled", true};
inline constexpr TeacherAppText appName{"appName"};
inline constexpr TeacherAppText shortName{"shortName"};
inline constexpr TeacherAppText tagline{"tagline"};
inline constexpr TeacherAppText themeColor{"themeColor", u"#0B2C59", TeacherAppText::chosen};
inline constexpr TeacherAppText announcement{"announcement"};
inline constexpr TeacherAppFlag showExams{"showExams", true};
inline constexpr TeacherAppFlag showLeaderboard{"showLeaderboard", true};
inline constexpr TeacherAppFlag showNotes{"showNotes", true};
inline constexpr TeacherAppFlag showPosts{"showPosts", true};
inline constexpr TeacherAppFlag showSchedules{"showSchedules", true};
inline constexpr TeacherAppFlag showContact{"showContact", true};
inline constexpr TeacherAppFlag showBooking{"showBooking", true};
inline constexpr TeacherAppFlag enableGames{"enableGames", true};
inline constexpr TeacherAppFlag enableDictionary{"enableDictionary", true};
inline constexpr TeacherAppFlag enableDictation{"enableDictation", true};
inline constexpr TeacherAppFlag enableQuestionBank{"enableQuestionBank", true};
inline constexpr TeacherAppFlag enableAiTutor{"enableAiTutor", true};
inline constexpr TeacherAppFlag enableStudentPortal{"enableStudentPortal", true};
inline constexpr TeacherAppFlag requireStudentCode{"requireStudentCode", true};
inline constexpr TeacherAppFlag showStudentAttendance{"showStudentAttendance", true};
inline constexpr TeacherAppFlag showStudentGrades{"showStudentGrades", true};
inline constexpr TeacherAppFlag showStudentRank{"showStudentRank", true};
inline constexpr TeacherAppFlag showStudentNote{"showStudentNote", true};
inline constexpr TeacherAppFlag showStudentFees{"showStudentFees", false};
inline constexpr TeacherAppList enabledGrades{"enabledGrades"};
// Students read this document: the passcode itself is always stored empty (see the builder's
// passcode store); the draft holds what the teacher typed.
inline constexpr TeacherAppText accessPasscode{"accessPasscode"};
inline constexpr TeacherAppFlag enableLiveClass{"enableLiveClass", false};
inline constexpr TeacherAppText liveClassTitle{"liveClassTitle"};
inline constexpr TeacherAppText liveClassTime{"liveClassTime"};
inline constexpr TeacherAppText liveClassUrl{"liveClassUrl"};
inline constexpr TeacherAppText liveClassPdfUrl{"liveClassPdfUrl"};
inline constexpr TeacherAppText introVideoUrl{"introVideoUrl"};
inline constexpr TeacherAppText teachingMode{"teachingMode", u"both", TeacherAppText::chosen};
inline constexpr TeacherAppText sessionPriceOnline{"sessionPriceOnline"};
inline constexpr TeacherAppText monthlyPriceCenter{"monthlyPriceCenter"};
inline constexpr TeacherAppText experienceYears{"experienceYears"};
inline constexpr TeacherAppText qualifications{"qualifications"};
inline constexpr TeacherAppText sessionDuration{"sessionDuration", u"60 دقيقة"};
inline constexpr TeacherAppText responseSpeed{"responseSpeed", u"يرد خلال ساعة"};
inline constexpr TeacherAppList curriculumTracks{"curriculumTracks"};
inline constexpr TeacherAppFlag showInDirectory{"showInDirectory", true};

// One of the settings above.
using Setting = std::variant<const TeacherAppFlag *, const TeacherAppText *, const TeacherAppList *>;
// The 42 settings in the order the stored map holds them.
inline constexpr Setting kStored[] = {&enabled,
                                      &appName,
                                      &shortName,
                                      &tagline,
                                      &themeColor,
                                      &announcement,
                                      &showExams,
                                      &showLeaderboard,
                                      &showNotes,
                                      &showPosts,
                                      &showSchedules,
                                      &showContact,
                                      &showBooking,
                                      &enableGames,
                                      &enableDictionary,
                                      &enableDictation,
                                      &enableQuestionBank,
                                      &enableAiTutor,
                                      &enableStudentPortal,
                                      &requireStudentCode,
                                      &showStudentAttendance,
                                      &showStudentGrades,
                                      &showStudentRank,
                                      &showStudentNote,
                                      &showStudentFees,
                                      &enabledGrades,
                                      &accessPasscode,
                                      &enableLiveClass,
                                      &liveClassTitle,
                                      &liveClassTime,
                                      &liveClassUrl,
                                      &liveClassPdfUrl,
                                      &introVideoUrl,
                                      &teachingMode,
                                      &sessionPriceOnline,
                                      &monthlyPriceCenter,
                                      &experienceYears,
                                      &qualifications,
                                      &sessionDuration,
                                      &responseSpeed,
                                      &curriculumTracks,
                                      &showInDirectory};
// The stored key of any of them.
inline QString storedKey(const Setting &setting) {
  return std::visit([](const auto *s) { return s->storedKey(); }, setting);
}
// The stored key that says the app asks for its extra passcode (true) beside the settings. The
// passcode itself is kept only in the teacher's private document, and what it opens under the
// key the code names (see the academy's passcode store): no readable document holds any form of it.
inline constexpr const char *kPasscodeSealedKey = "accessPasscodeSealed";
// A field of the builder only, never stored in the map: the app's link, kept on the profile.
inline constexpr TeacherAppText slug{"slug"};
}  // namespace teacher_app_settings
