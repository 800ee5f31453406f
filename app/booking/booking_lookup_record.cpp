/*
 * Builds, reads and updates the small public document kept for a booking reference. recordOf makes
 * its content from the request, find fetches it, and localEntry turns a fetched record into the
 * device's own entry, while followStatus later changes the status alone.
 */
#include "booking/booking_lookup_record.h"

#include "booking/booking_request.h"
#include "platform/cloud/cloud_app.h"
#include "booking/booking_log.h"

namespace booking_lookup {

QString documentPath(const QString &ref) { return collection + QLatin1Char('/') + ref; }

Json recordOf(const Json &request) {
  Json record = Json::object();
  // This list decides what becomes public: a key added here is copied out of the private request.
  for (const char *key : {"ref", "teacherUid", "teacherSlug", "teacherName", "status"})
    record[key] = json::toStd(booking_request::text(request, key));
  return record;
}

QCoro::Task<std::optional<Json>> find(QString ref) {
  const DocumentSnapshot snap = co_await Cloud::documents().doc(documentPath(ref)).get();
  if (!snap.exists) co_return std::nullopt;
  co_return snap.data;
}

QCoro::Task<> followStatus(QString ref, QString status) {
  try {
    Json fields = Json::object();
    fields["status"] = json::toStd(status);
    // Only the status key is sent, so the reference and the teacher's fields stay as they were
    // made.
    co_await Cloud::documents().doc(documentPath(ref)).update(fields);
  } catch (const std::exception &e) {
    qCWarning(lcBooking).noquote() << "booking_lookup.followStatus error:" << QString::fromUtf8(e.what());
  }
}

Json localEntry(const QString &ref, const Json &record) {
  using booking_request::text;
  Json entry = Json::object();
  entry["ref"] = json::toStd(ref);
  entry["teacherUid"] = json::toStd(text(record, "teacherUid"));
  entry["slug"] = json::toStd(text(record, "teacherSlug"));
  const QString name = text(record, "teacherName");
  // An empty name is replaced by the general word for a teacher, so the entry has something to
  // show.
  entry["teacherName"] = json::toStd(name.isEmpty() ? QStringLiteral(u"المعلم") : name);
  entry["status"] = json::toStd(booking_request::status(record));
  return entry;
}

}  // namespace booking_lookup
