#include "studio/teacher_studio_preferences.h"

#include <algorithm>
#include <climits>

#include "curriculum/curriculum_grade_id.h"
#include "curriculum/curriculum_map_service.h"
#include "platform/core/json.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "platform/core/saturating_count.h"
#include "platform/core/stored_number.h"
#include "studio/studio_preference_keys.h"
#include "services/device_state_scope.h"
#include "services/grade_preference_service.h"
#include "studio/studio_tool_catalogue.h"

const QString TeacherStudioPreferences::usageKey = studio_preferences::toolUsage.name();
const QString TeacherStudioPreferences::trackKey = studio_preferences::teachingTrack.name();
const QString TeacherStudioPreferences::nextGradeKey = studio_preferences::nextGrade.name();
const QString TeacherStudioPreferences::nextUnitKey = studio_preferences::nextUnit.name();
const QString TeacherStudioPreferences::nextLessonKey = studio_preferences::nextLesson.name();
const QString TeacherStudioPreferences::byGradeKey = studio_preferences::nextLessonsByGrade.name();

namespace {
const QString kReader = QStringLiteral("TeacherStudioPreferences");

// The studio's choices are the signed-in teacher's own (nobody's under the device's keys).
preference_aside::Reader studioReader(const QString &key) {
  return {DeviceStateScope::key(key), kReader,
          preference_aside::noticeAbout(QStringLiteral(u"استوديو المعلم (المسار والدرس التالي وترتيب الأدوات)"))};
}

// A stored count or position number: any JSON number truncated toward zero; null is none.
// Another kind of value, or a number no int holds (cut to fit it would be another count), means
// the entry was not written by this store.
struct NotANumber {};
std::optional<int> storedNumber(const Json &value) {
  if (value.is_null()) return std::nullopt;
  if (const std::optional<int> number = stored_number::wholePart(value, stored_number::anyWhole)) return number;
  throw NotANumber{};
}

// The stored JSON object of a key; none when the key is missing or blank. A value that is not
// an object is kept aside and reads as none. `keptAside` tells whether the stored value already
// went aside (an object stored as JSON rather than as its text is still given).
std::optional<Json> storedObject(const QString &key, bool *keptAside) {
  const preference_aside::Reader reader = studioReader(key);
  const preference_aside::JsonText stored = preference_aside::readJsonText(reader);
  *keptAside = stored.keptAside;
  if (stored.value && !stored.value->is_object()) {
    if (!stored.keptAside) preference_aside::keepAside(reader, QStringLiteral("not a JSON object"));
    *keptAside = true;
    return std::nullopt;
  }
  return stored.value;
}

// Entries of a stored object that could not be read: the object goes aside whole (unless it went
// already) and the entries that could be read are written back.
void keepReadableEntries(const QString &key, bool keptAside, const Json &readable, const QString &reason) {
  if (!keptAside) preference_aside::keepAside(studioReader(key), reason);
  Preferences::setString(DeviceStateScope::key(key), json::dumpText(readable));
}

// A slot number; a stored value of another kind, or one no int holds, is kept aside and reads as
// none.
std::optional<qint64> storedSlotNumber(const QString &key) {
  return preference_aside::readWholeNumber(studioReader(key), INT_MIN, INT_MAX);
}

std::optional<QString> storedText(const QString &key) { return preference_aside::readText(studioReader(key)); }

// The preferred grade's id in the curriculum's spelling ("m2" is "prep2").
QString curriculumIdOfPreferredGrade(const QString &id) {
  static const QHash<QString, QString> forms = {
      {QStringLiteral("m1"), QStringLiteral("prep1")},    {QStringLiteral("m2"), QStringLiteral("prep2")},
      {QStringLiteral("m3"), QStringLiteral("prep3")},    {QStringLiteral("s1"), QStringLiteral("sec1")},
      {QStringLiteral("s2"), QStringLiteral("sec2_bac")}, {QStringLiteral("s3"), QStringLiteral("sec3")},
  };
  return forms.value(id, id);
}
}  // namespace

TeacherTeachingTrack TeacherStudioPreferences::loadTeachingTrack() {
  return storedText(trackKey) == QLatin1String("privateGroups") ? TeacherTeachingTrack::privateGroups
                                                                : TeacherTeachingTrack::school;
}

void TeacherStudioPreferences::saveTeachingTrack(TeacherTeachingTrack track) {
  studio_preferences::teachingTrack.set(teachingTrackName(track));
}

StudioSchedulePosition TeacherStudioPreferences::schedulePosition(const QString &gradeId) {
  const CurriculumRecommendedLesson recommended =
      CurriculumMapService::recommendedLessonFor(curriculumGradeId(gradeId));
  return {recommended.unitNumber, recommended.lessonNumber, recommended.currentWeek};
}

StudioGradePosition TeacherStudioPreferences::clampToGradeBounds(const QString &gradeId, int unitNumber,
                                                                 int lessonNumber) {
  const QString grade = curriculumGradeId(gradeId);
  int unitBound = 0;
  for (const CurriculumUnitMap &unit : CurriculumMapService::unitsFor(grade))
    unitBound = std::max(unitBound, unit.number);
  if (unitBound < 1) unitBound = 12;
  const int unit = std::clamp(unitNumber, 1, unitBound);
  int lessonBound = 0;
  for (const CurriculumLesson &lesson : CurriculumMapService::lessonsFor(grade, unit))
    lessonBound = std::max(lessonBound, lesson.number);
  if (lessonBound < 1) lessonBound = 10;
  return {unit, std::clamp(lessonNumber, 1, lessonBound)};
}

QList<std::pair<QString, StudioGradePosition>> TeacherStudioPreferences::decodeByGradeMap() {
  bool keptAside = false;
  const std::optional<Json> stored = storedObject(byGradeKey, &keptAside);
  if (!stored) return {};
  QList<std::pair<QString, StudioGradePosition>> map;
  // One grade's position that is not a number leaves the others as they are.
  bool unreadable = false;
  Json readable = Json::object();
  for (const auto &item : stored->items()) {
    const Json &value = item.value();
    if (!value.is_object()) continue;
    std::optional<int> unit, lesson;
    try {
      const auto member = [&value](const char *key) {
        return value.contains(key) ? storedNumber(value.at(key)) : std::optional<int>();
      };
      unit = member("unit");
      lesson = member("lesson");
    } catch (const NotANumber &) {
      unreadable = true;
      continue;
    }
    readable[item.key()] = value;
    if (!unit || !lesson) continue;
    const QString grade = curriculumGradeId(json::toQ(item.key()));
    const auto same = std::find_if(map.begin(), map.end(), [&](const auto &entry) { return entry.first == grade; });
    if (same != map.end())
      same->second = {*unit, *lesson};
    else
      map.append({grade, {*unit, *lesson}});
  }
  if (unreadable || keptAside)
    keepReadableEntries(byGradeKey, keptAside, readable, QStringLiteral("a position that is not a number"));
  return map;
}

void TeacherStudioPreferences::writeByGradeMap(const QList<std::pair<QString, StudioGradePosition>> &map) {
  Json object = Json::object();
  for (const auto &[grade, position] : map) {
    Json entry = Json::object();
    entry["unit"] = position.unitNumber;
    entry["lesson"] = position.lessonNumber;
    object[json::toStd(grade)] = std::move(entry);
  }
  studio_preferences::nextLessonsByGrade.set(json::dumpText(object));
}

StudioNextLesson TeacherStudioPreferences::loadNextLesson() {
  std::optional<QString> grade = storedText(nextGradeKey);
  if (!grade) {
    if (const auto &preferred = GradePreferenceService::currentGradeNotifier().value())
      grade = curriculumIdOfPreferredGrade(preferred->gradeId);
  }
  return loadNextLessonForGrade(grade.value_or(QStringLiteral("prep3")));
}

StudioNextLesson TeacherStudioPreferences::loadNextLessonForGrade(const QString &gradeId) {
  const QString grade = curriculumGradeId(gradeId);
  for (const auto &[storedGrade, position] : decodeByGradeMap()) {
    if (storedGrade != grade) continue;
    const StudioGradePosition clamped = clampToGradeBounds(grade, position.unitNumber, position.lessonNumber);
    return {false, grade, clamped.unitNumber, clamped.lessonNumber};
  }
  const std::optional<QString> slotGrade = storedText(nextGradeKey);
  const std::optional<qint64> slotUnit = storedSlotNumber(nextUnitKey);
  const std::optional<qint64> slotLesson = storedSlotNumber(nextLessonKey);
  if (slotGrade && curriculumGradeId(*slotGrade) == grade && slotUnit && slotLesson) {
    const StudioGradePosition clamped = clampToGradeBounds(grade, int(*slotUnit), int(*slotLesson));
    return {false, grade, clamped.unitNumber, clamped.lessonNumber};
  }
  const StudioSchedulePosition schedule = schedulePosition(grade);
  return {true, grade, schedule.unitNumber, schedule.lessonNumber};
}

void TeacherStudioPreferences::saveNextLesson(const QString &gradeId, int unitNumber, int lessonNumber,
                                              bool persistManualForGrade) {
  const QString grade = curriculumGradeId(gradeId);
  studio_preferences::nextGrade.set(grade);
  studio_preferences::nextUnit.set(unitNumber);
  studio_preferences::nextLesson.set(lessonNumber);
  if (!persistManualForGrade) return;
  auto map = decodeByGradeMap();
  const auto same = std::find_if(map.begin(), map.end(), [&](const auto &entry) { return entry.first == grade; });
  if (same != map.end())
    same->second = {unitNumber, lessonNumber};
  else
    map.append({grade, {unitNumber, lessonNumber}});
  writeByGradeMap(map);
}

StudioSchedulePosition TeacherStudioPreferences::resetGradeToSchedule(const QString &gradeId) {
  const QString grade = curriculumGradeId(gradeId);
  const StudioSchedulePosition schedule = schedulePosition(grade);
  auto map = decodeByGradeMap();
  map.removeIf([&](const auto &entry) { return entry.first == grade; });
  writeByGradeMap(map);
  studio_preferences::nextGrade.set(grade);
  studio_preferences::nextUnit.set(schedule.unitNumber);
  studio_preferences::nextLesson.set(schedule.lessonNumber);
  return schedule;
}

StudioUsageCounts TeacherStudioPreferences::loadUsageCounts() {
  bool keptAside = false;
  const std::optional<Json> stored = storedObject(usageKey, &keptAside);
  if (!stored) return {};
  StudioUsageCounts counts;
  bool unreadable = false;
  Json readable = Json::object();
  for (const auto &[name, value] : stored->items()) {
    try {
      counts.append({json::toQ(name), storedNumber(value).value_or(0)});
      readable[name] = value;
    } catch (const NotANumber &) {
      unreadable = true;
    }
  }
  if (unreadable || keptAside)
    keepReadableEntries(usageKey, keptAside, readable, QStringLiteral("a count that is not a number"));
  return counts;
}

int TeacherStudioPreferences::usageCount(const StudioUsageCounts &counts, const QString &toolId) {
  for (const auto &[id, count] : counts)
    if (id == toolId) return count;
  return 0;
}

StudioUsageCounts TeacherStudioPreferences::recordToolUsage(const QString &toolId) {
  StudioUsageCounts counts = loadUsageCounts();
  const auto same =
      std::find_if(counts.begin(), counts.end(), [&](const auto &entry) { return entry.first == toolId; });
  if (same != counts.end())
    same->second = saturating::add(same->second, 1);
  else
    counts.append({toolId, 1});
  Json object = Json::object();
  for (const auto &[id, count] : counts) object[json::toStd(id)] = count;
  studio_preferences::toolUsage.set(json::dumpText(object));
  return counts;
}

QList<StudioToolItem> TeacherStudioPreferences::topTools(const QList<StudioToolItem> &tools,
                                                         const StudioUsageCounts &counts, const QSet<QString> &excluded,
                                                         const QStringList &preferred) {
  struct Ranked {
    const StudioToolItem *tool;
    int count;
    qsizetype preferredAt;
    qsizetype position;
  };
  QList<Ranked> kept;
  for (const StudioToolItem &tool : tools) {
    if (excluded.contains(tool.id)) continue;
    const qsizetype at = preferred.indexOf(tool.id);
    kept.append({&tool, usageCount(counts, tool.id), at < 0 ? 9999 : at, kept.size()});
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Ranked &a, const Ranked &b) {
    if (a.count != b.count) return a.count > b.count;
    if (a.preferredAt != b.preferredAt) return a.preferredAt < b.preferredAt;
    return a.position < b.position;
  });
  QList<StudioToolItem> top;
  for (qsizetype i = 0; i < kept.size() && i < 4; ++i) top << *kept.at(i).tool;
  return top;
}

QSet<QString> TeacherStudioPreferences::excludedTools(TeacherTeachingTrack track) {
  if (track == TeacherTeachingTrack::privateGroups)
    return {QStringLiteral("teacher_groups"), QStringLiteral("dictation"), QStringLiteral("unit_capsule"),
            QStringLiteral("teacher_bank_codes")};
  return {QStringLiteral("prep_plan"), QStringLiteral("weekly_assessment"), QStringLiteral("flashcards"),
          QStringLiteral("lesson_games")};
}

QStringList TeacherStudioPreferences::preferredTools(TeacherTeachingTrack track) {
  if (track == TeacherTeachingTrack::privateGroups)
    return {QStringLiteral("communication_hub"), QStringLiteral("certificates"), QStringLiteral("flashcards"),
            QStringLiteral("lesson_games"), QStringLiteral("talking_dict")};
  return {QStringLiteral("dictation"), QStringLiteral("exam_generator"), QStringLiteral("teacher_bank_codes"),
          QStringLiteral("communication_hub"), QStringLiteral("unit_capsule")};
}
