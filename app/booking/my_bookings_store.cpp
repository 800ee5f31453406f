/*
 * Keeps the student's bookings as one JSON text in the preferences and brings them up to date from
 * the cloud. Both saving and refreshing start from loadLocal(), build a new list and write it
 * whole, and the cloud mirror starts only after the local write succeeded. A refresh merges the
 * local and cloud lists, shows the result, then reads each booking's document in turn and falls
 * back to the public record when that read throws. Failures of the cloud or of the final write are
 * logged and do not reach the caller.
 */
#include "booking/my_bookings_store.h"

#include "booking/booking_lookup_record.h"
#include "booking/booking_request.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "booking/booking_log.h"
#include "booking/booking_preference_keys.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "students/student_auth_service.h"

const QString MyBookingsStore::preferenceKey = booking_preferences::myBookings.name();

namespace {
QString refOf(const Json &entry) { return booking_request::text(entry, "ref"); }

std::vector<Json> toVector(const QList<Json> &list) { return std::vector<Json>(list.begin(), list.end()); }

// Detached, so the caller neither waits for the cloud write nor learns how it ended.
void mirrorToCloud(const QList<Json> &list) { runDetached(StudentAuthService::syncMyBookingsToCloud(toVector(list))); }

// The bookings are the signed-in account's own (nobody's under the device's key): another
// student on this computer never sees them nor is held back by them.
QString ownKey() { return booking_preferences::myBookings.storedKey(); }

void write(const QList<Json> &list) {
  // Starting from an array rather than a null value stores an empty list as [].
  Json array = Json::array();
  for (const Json &entry : list) array.push_back(entry);
  Preferences::setString(ownKey(), json::dumpText(array));
}

bool store(const QList<Json> &list) {
  write(list);
  // The flush tells whether the preferences were written; callers mirror the list only when this
  // is true.
  return Preferences::flush();
}
}  // namespace

QList<Json> MyBookingsStore::loadLocal() {
  QList<Json> list;
  const preference_aside::Reader reader{
      ownKey(), QStringLiteral("MyBookingsStore"),
      QStringLiteral(u"تعذرت قراءة قائمة حجوزاتك المحفوظة على هذا الجهاز كلها أو بعضها؛ حُفظت نسختها جانباً كما هي "
                     u"ولم تُحذف.")};
  const preference_aside::JsonText stored = preference_aside::readJsonText(reader);
  if (!stored.value) return list;
  bool skipped = !stored.value->is_array();
  if (stored.value->is_array()) {
    for (const Json &item : *stored.value) {
      if (item.is_object())
        list.append(item);
      else
        skipped = true;
    }
  }
  // What cannot be read goes aside with the whole list; the bookings that can be read stay.
  if (skipped && !stored.keptAside) preference_aside::keepAside(reader, QStringLiteral("unreadable entries"));
  // Writes back only when something readable remains, so a value with no usable entry is not
  // replaced by an empty list here.
  if ((skipped || stored.keptAside) && !list.isEmpty()) write(list);
  return list;
}

QCoro::Task<QList<Json>> MyBookingsStore::save(Json entry) {
  const QList<Json> before = loadLocal();
  QList<Json> list{entry};
  const QString ref = refOf(entry);
  for (const Json &other : before) {
    // An older entry with the same reference gives way to the new one. With ten stored, a new
    // reference makes eleven and the last drops out, while a repeated one leaves ten.
    if (refOf(other) != ref) list.append(other);
  }
  while (list.size() > kMostEntries) list.removeLast();
  try {
    if (!store(list)) {
      qCWarning(lcBooking).noquote() << "MyBookingsStore.save error:"
                                     << QStringLiteral("the preference file was not written");
      // The earlier list is returned and no mirror starts, so the cloud does not get ahead of the
      // device.
      co_return before;
    }
  } catch (const std::exception &e) {
    qCWarning(lcBooking).noquote() << "MyBookingsStore.save error:" << QString::fromUtf8(e.what());
    co_return before;
  }
  mirrorToCloud(list);
  co_return list;
}

QList<Json> MyBookingsStore::merged(const QList<Json> &local, const QList<Json> &cloud) {
  QList<Json> out;
  QStringList seen;
  // Local comes first, so its version of a shared reference wins. Seven local and six cloud
  // entries with two in common give the seven and the first three new ones from the cloud.
  for (const QList<Json> *source : {&local, &cloud}) {
    for (const Json &entry : *source) {
      if (out.size() >= kMostEntries) return out;
      const QString ref = refOf(entry);
      if (ref.isEmpty() || seen.contains(ref)) continue;
      seen.append(ref);
      out.append(entry);
    }
  }
  return out;
}

bool MyBookingsStore::applyDocument(Json &entry, const Json &d) {
  using namespace booking_request;
  Json fresh = Json::object();
  fresh["status"] = json::toStd(status(d));
  for (const char *key : {"issuedStudentCode", "confirmedSlot", "teacherAcceptNote", "declineReason",
                          "paymentRejectReason", "validUntil", "transferReceiptUrl"}) {
    fresh[key] = json::toStd(text(d, key));
  }
  fresh["isFreeTrial"] = flag(d, "isFreeTrial");
  for (const char *key : {"totalEgp", "basePriceEgp", "platformFeeEgp"}) {
    // A document without the amount keeps the entry's own figure instead of turning it into 0.
    fresh[key] = d.contains(key) ? amount(d, key) : amount(entry, key);
  }
  bool changed = false;
  // The base price and the platform fee take no part in this comparison; they are copied along
  // once one of these keys differs.
  for (const char *key : {"status", "issuedStudentCode", "totalEgp", "confirmedSlot", "teacherAcceptNote",
                          "declineReason", "paymentRejectReason", "validUntil", "transferReceiptUrl", "isFreeTrial"}) {
    // A key the entry lacks counts as a change, so older entries are filled in once and then
    // compare equal.
    if (!entry.contains(key) || entry.at(key) != fresh.at(key)) changed = true;
  }
  if (changed) {
    for (auto it = fresh.begin(); it != fresh.end(); ++it) entry[it.key()] = it.value();
  }
  return changed;
}

QCoro::Task<QList<Json>> MyBookingsStore::refresh(std::function<void(const QList<Json> &)> shown) {
  QList<Json> cloud;
  try {
    for (const Json &item : co_await StudentAuthService::loadCloudBookings()) {
      if (item.is_object()) cloud.append(item);
    }
  } catch (const std::exception &e) {
    qCWarning(lcBooking).noquote() << "MyBookingsStore.refresh error:" << QString::fromUtf8(e.what());
  }
  // The device's list is read after the cloud has answered, so a booking saved during that wait is
  // included. If the cloud load failed, the local entries go on alone.
  QList<Json> list = merged(loadLocal(), cloud);
  if (shown && !list.isEmpty()) shown(list);
  bool anyChanged = false;
  for (Json &entry : list) {
    const QString teacherUid = booking_request::text(entry, "teacherUid");
    const QString ref = refOf(entry);
    // Such an entry has no document path to read; it stays in the list as it is.
    if (teacherUid.isEmpty() || ref.isEmpty()) continue;
    // C++ allows no co_await inside a catch block, so the handler only clears this flag and the
    // fallback read runs after it.
    bool readable = true;
    try {
      const DocumentSnapshot snap =
          co_await Cloud::documents().doc(booking_request::documentPath(teacherUid, ref)).get();
      // A missing document is no failed read: the entry stays unchanged and the public record is
      // not asked.
      if (!snap.exists) continue;
      if (applyDocument(entry, snap.data)) anyChanged = true;
      const QString code = booking_request::text(snap.data, "issuedStudentCode");
      const QString slug = booking_request::text(entry, "slug");
      // Does not depend on whether the entry changed, so the link is sent again on each refresh of
      // an approved booking that has a code and a slug.
      if (booking_request::status(snap.data) == booking_status::approved && !code.isEmpty() && !slug.isEmpty()) {
        runDetached(StudentAuthService::updateLinkedTeacher(slug, code));
      }
    } catch (const std::exception &e) {
      qCInfo(lcBooking).noquote() << "MyBookingsStore.refresh:" << QString::fromUtf8(e.what())
                                  << "(the booking's public record is read instead)";
      readable = false;
    }
    if (readable) continue;
    // A booking made in another account is not this account's to read: its public record still
    // tells the status.
    try {
      const std::optional<Json> record = co_await booking_lookup::find(ref);
      const QString held = record ? booking_request::text(*record, "status") : QString();
      // An absent record or a blank status leaves the entry's status alone.
      if (!held.isEmpty() && booking_request::text(entry, "status") != held) {
        entry["status"] = json::toStd(held);
        anyChanged = true;
      }
    } catch (const std::exception &e) {
      qCWarning(lcBooking).noquote() << "MyBookingsStore.refresh error:" << QString::fromUtf8(e.what());
    }
  }
  if (anyChanged) {
    try {
      // If the write fails, the caller still gets the refreshed list, but the mirror is not
      // started.
      if (store(list)) mirrorToCloud(list);
    } catch (const std::exception &e) {
      qCWarning(lcBooking).noquote() << "MyBookingsStore.refresh error:" << QString::fromUtf8(e.what());
    }
  }
  co_return list;
}
