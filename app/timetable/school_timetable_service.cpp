#include "timetable/school_timetable_service.h"

#include <QStringList>
#include <algorithm>

#include "timetable/timetable_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "timetable/timetable_preference_keys.h"
#include "services/device_state_scope.h"

const QString SchoolTimetableService::storageKey = timetable_preferences::schoolTimetable.name();
const QString SchoolTimetableService::keptAsideKey =
    preference_aside::entriesAsideKey(timetable_preferences::schoolTimetable.name());

namespace {

const QString kReader = QStringLiteral("SchoolTimetableService loadSlots");

bool write(const QList<SchoolTimetableSlot> &periods) {
  try {
    Json array = Json::array();
    for (const SchoolTimetableSlot &slot : periods) array.push_back(slot.toJson());
    timetable_preferences::schoolTimetable.set(json::dumpText(array));
    if (Preferences::flush()) return true;
    qCWarning(lcTimetable).noquote() << "SchoolTimetableService.saveSlots error:"
                                     << QStringLiteral("the preference file could not be written");
  } catch (const std::exception &e) {
    qCWarning(lcTimetable).noquote() << "SchoolTimetableService.saveSlots error:" << QString::fromUtf8(e.what());
  }
  return false;
}

bool samePlace(const SchoolTimetableSlot &slot, int dayIndex, int period) {
  return slot.dayIndex == dayIndex && slot.period == period;
}

}  // namespace

QString SchoolTimetable::keptAsideNotice() const {
  if (wholeKeptAside)
    return QStringLiteral(
        u"تعذرت قراءة جدول الحصص المدرسي المحفوظ؛ حُفظت نسخته النصية جانباً ولم تُحذف، وبدأ الجدول من جديد.");
  if (keptAside > 0)
    return QStringLiteral(u"تعذرت قراءة %1 من حصص الجدول المدرسي المحفوظة؛ حُفظت نسختها النصية جانباً ولم تُحذف.")
        .arg(keptAside);
  return {};
}

SchoolTimetable SchoolTimetableService::readTimetable() {
  SchoolTimetable timetable;
  const QString key = timetable_preferences::schoolTimetable.storedKey();
  // Nothing could be read: the value goes aside whole, and the user hears the timetable starts anew.
  const auto keptWhole = [&](const QString &reason) {
    timetable.wholeKeptAside = true;
    preference_aside::keepAside({key, kReader, timetable.keptAsideNotice()}, reason);
    return timetable;
  };
  std::optional<Json> value;
  const std::optional<QString> text = Preferences::getString(key);
  if (text) {
    if (text->trimmed().isEmpty()) return timetable;
    QString reason;
    value = json::parse(*text, &reason);
    if (!value) return keptWhole(reason);
    if (value->is_null()) return timetable;
  } else {
    if (!Preferences::containsKey(key)) return timetable;
    const std::optional<QByteArray> stored = Preferences::storedJson(key);
    if (stored) value = json::parse(*stored);
  }
  if (!value || !value->is_array()) return keptWhole(QStringLiteral("the stored value is not a list"));
  // A timetable stored as a JSON list rather than as its text keeps its periods: the value goes
  // aside as it was, and the periods are written back in the timetable's own form.
  if (!text)
    preference_aside::keepAside(
        {key, kReader,
         QStringLiteral(
             u"تعذرت قراءة جدول الحصص المدرسي المحفوظ كما هو؛ حُفظت نسخته جانباً ولم تُحذف، وقُرئ منه ما أمكن.")},
        QStringLiteral("stored as a list, not as text"));
  QStringList unreadable;
  for (const Json &entry : *value) {
    try {
      if (!entry.is_object()) throw std::runtime_error("an entry is not a period");
      timetable.periods.append(SchoolTimetableSlot::fromJson(entry));
    } catch (const std::exception &) {
      unreadable.append(json::dumpText(entry));
    }
  }
  timetable.keptAside = static_cast<int>(unreadable.size());
  // A timetable stored as a list went aside whole and was told already: its bad periods are
  // kept again with the others, without telling twice.
  preference_aside::keepEntriesAside(
      {DeviceStateScope::key(keptAsideKey), kReader, text ? timetable.keptAsideNotice() : QString()}, unreadable);
  if (!text) write(timetable.periods);
  return timetable;
}

QCoro::Task<SchoolTimetable> SchoolTimetableService::loadTimetable() { co_return readTimetable(); }

QCoro::Task<QList<SchoolTimetableSlot>> SchoolTimetableService::loadSlots() { co_return readTimetable().periods; }

QCoro::Task<bool> SchoolTimetableService::saveSlots(QList<SchoolTimetableSlot> periods) {
  // What the stored value holds that cannot be read goes aside before it is replaced.
  readTimetable();
  co_return write(periods);
}

QCoro::Task<QList<SchoolTimetableSlot>> SchoolTimetableService::upsertSlot(SchoolTimetableSlot slot) {
  QList<SchoolTimetableSlot> periods = readTimetable().periods;
  periods.removeIf([&](const SchoolTimetableSlot &s) { return samePlace(s, slot.dayIndex, slot.period); });
  if (!slot.classLabel.trimmed().isEmpty()) periods.append(slot);
  std::stable_sort(periods.begin(), periods.end(), [](const SchoolTimetableSlot &a, const SchoolTimetableSlot &b) {
    return a.dayIndex != b.dayIndex ? a.dayIndex < b.dayIndex : a.period < b.period;
  });
  write(periods);
  co_return periods;
}

QCoro::Task<QList<SchoolTimetableSlot>> SchoolTimetableService::removeSlot(int dayIndex, int period) {
  QList<SchoolTimetableSlot> periods = readTimetable().periods;
  periods.removeIf([&](const SchoolTimetableSlot &s) { return samePlace(s, dayIndex, period); });
  write(periods);
  co_return periods;
}

std::optional<int> SchoolTimetableService::dayIndexForDate(const QDate &date) {
  // Qt counts Monday 1 .. Sunday 7.
  switch (date.dayOfWeek()) {
    case Qt::Sunday:
      return 0;
    case Qt::Monday:
      return 1;
    case Qt::Tuesday:
      return 2;
    case Qt::Wednesday:
      return 3;
    case Qt::Thursday:
      return 4;
    default:
      return std::nullopt;
  }
}

QList<SchoolTimetableSlot> SchoolTimetableService::slotsForDate(const QList<SchoolTimetableSlot> &periods,
                                                                const QDate &date) {
  const std::optional<int> day = dayIndexForDate(date);
  if (!day) return {};
  QList<SchoolTimetableSlot> result;
  for (const SchoolTimetableSlot &slot : periods)
    if (slot.dayIndex == *day) result.append(slot);
  std::stable_sort(result.begin(), result.end(),
                   [](const SchoolTimetableSlot &a, const SchoolTimetableSlot &b) { return a.period < b.period; });
  return result;
}
