// The student's own booking requests on the device ("my_booking_requests_v1", the signed-in
// account's own key: a JSON list, newest first, at most ten, one entry per reference), mirrored
// to the student's cloud profile, and their refresh from the teachers' documents.
#pragma once
#include <functional>
#include <QCoroTask>
#include <QList>
#include <QString>

#include "platform/core/json.h"

class MyBookingsStore {
 public:
  static const QString preferenceKey;  // "my_booking_requests_v1"
  static constexpr int kMostEntries = 10;

  // The stored list; a missing, blank or unreadable value gives an empty list (what cannot be
  // read is kept aside, the bookings that can be read stay).
  static QList<Json> loadLocal();
  // Puts the entry first, drops any other entry with its reference, keeps ten, stores the list
  // and starts the cloud mirror. Starts from the stored list, so an entry saved by another page
  // is kept. The list as stored; the list before when the store could not be written.
  static QCoro::Task<QList<Json>> save(Json entry);
  // Local entries first, then the cloud's; blank or repeated references skipped; at most ten.
  static QList<Json> merged(const QList<Json> &local, const QList<Json> &cloud);
  // The local list merged with the cloud's, each entry refreshed from its document (one read at
  // a time). A document another account may not read leaves the entry as it was, apart from the
  // status the public look-up record holds. Writes the list and its mirror only when an entry
  // changed; links the student to the teacher of every confirmed booking. `merged` is told the
  // merged list before the first document is read (not when it is empty), so a screen shows it
  // while the reads run.
  static QCoro::Task<QList<Json>> refresh(std::function<void(const QList<Json> &)> merged = {});
  // The values of a booking document that the refresh copies into an entry, and whether they
  // differ from the entry's.
  static bool applyDocument(Json &entry, const Json &document);
};
