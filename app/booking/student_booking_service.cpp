/*
 * Carries a student's booking from the teacher directory through request, payment proof,
 * cancellation and lookup. The request under the teacher's document is the main record; a public
 * lookup record repeats part of it, and the device keeps its own entry through MyBookingsStore.
 * Status changes go in that order, request first, lookup record next, device last, so a refused
 * update leaves the later copies as they were. Lookup runs the other way: it starts from a typed
 * reference, finds the request and rebuilds the device's entry from it.
 */
#include "booking/student_booking_service.h"

#include "booking/booking_lookup_record.h"
#include "students/student_auth_service.h"
#include "booking/booking_teacher_entry.h"
#include "booking/my_bookings_store.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/write_batch.h"
#include "platform/core/clock.h"
#include "platform/core/image_codec.h"
#include "booking/booking_log.h"
#include "platform/core/user_facing_error.h"
#include "teacher_accounts/teacher_app_settings.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <exception>

namespace {
constexpr int kReceiptQuality = 78;
// One minute, in milliseconds, for the receipt upload to finish.
constexpr int kUploadWaitMs = 60000;

QString nowIso() { return Clock::isoLocal(Clock::now()); }

// The size test comes first so that the three indexed bytes exist. The casts matter where char is
// signed: there 0xFF would be read as -1 and never equal the marker.
bool isJpeg(const QByteArray &bytes) {
  return bytes.size() > 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

// The fields a failed proof keeps on the device's entry for the next try.
const char *const kKeptProof = "unsentPaymentProof";
}  // namespace

// The limit applies to the query, before entries are built. Documents that give no entry are
// dropped afterwards, so the list can be shorter than kDirectoryLimit, and the sorting ranks only
// what was fetched.
QCoro::Task<QList<BookingTeacherEntry>> StudentBookingService::loadBookingTeachers() {
  const QuerySnapshot snap =
      co_await Cloud::documents()
          .collection(QStringLiteral("teachers"))
          .where(FieldPath(QStringLiteral("appConfig.") + teacher_app_settings::showBooking.storedKey()),
                 WhereOp::equal, Json(true))
          .limit(kDirectoryLimit)
          .get();
  QList<BookingTeacherEntry> entries;
  for (const DocumentSnapshot &doc : snap.docs) {
    if (std::optional<BookingTeacherEntry> entry = booking_teacher::entryFromTeacher(doc.id, doc.data))
      entries.append(std::move(*entry));
  }
  booking_teacher::sortRecommended(entries);
  co_return entries;
}

QCoro::Task<QString> StudentBookingService::createRequest(booking_request::Creation creation) {
  const CloudUser account = co_await Cloud::auth().accountForWriting();
  // The signed-in account replaces whatever uid the caller filled in, so the request belongs to
  // the account that writes it.
  creation.studentUid = account.uid;
  // Set once before the loop, so a redrawn reference keeps the same creation time.
  if (creation.createdAt.isEmpty()) creation.createdAt = nowIso();
  std::optional<CloudError> lastRefusal;
  for (int draw = 0; draw < kReferenceDraws; ++draw) {
    const QString ref = booking_request::newReference();
    const Json document = booking_request::creationDocument(creation, ref);
    WriteBatch batch = Cloud::documents().batch();
    // The request and its public record are built from the same document and committed together,
    // so a reference never ends up with only one of them from here.
    batch.set(Cloud::documents().doc(booking_request::documentPath(creation.teacherUid, ref)), document);
    batch.set(Cloud::documents().doc(booking_lookup::documentPath(ref)), booking_lookup::recordOf(document));
    bool refused = false;
    try {
      co_await batch.commit();
    } catch (const CloudError &error) {
      // A reference that names an existing request is refused as a change of someone else's
      // request: draw again rather than overwrite it.
      if (error.code() != QLatin1String("permission-denied")) throw;
      lastRefusal = error;
      refused = true;
    }
    if (refused) continue;
    // Outside the try on purpose: a cloud error raised here must not count as a refused reference,
    // or the loop would file a second request for the same booking.
    co_await MyBookingsStore::save(booking_request::localEntry(document));
    co_return ref;
  }
  // Reached only when each draw was refused, and each refusal sets lastRefusal, so it holds a
  // value as long as kReferenceDraws is at least 1.
  throw *lastRefusal;
}

QCoro::Task<QList<MyBooking>> StudentBookingService::cancel(MyBooking booking) {
  Json entry = booking.toMap();
  const QString teacherUid = booking.teacherUid;
  const QString ref = booking.ref;
  // Without both parts there is no document path to update, so the device's list is returned
  // unchanged.
  if (teacherUid.isEmpty() || ref.isEmpty()) co_return MyBooking::fromMaps(MyBookingsStore::loadLocal());
  Json fields = Json::object();
  fields["status"] = json::toStd(booking_status::cancelled);
  fields["cancelledAt"] = json::toStd(nowIso());
  // The request is updated first: if this throws, the lookup record and the device still show the
  // old status.
  co_await Cloud::documents().doc(booking_request::documentPath(teacherUid, ref)).update(fields);
  co_await booking_lookup::followStatus(ref, booking_status::cancelled);
  entry["status"] = json::toStd(booking_status::cancelled);
  co_return MyBooking::fromMaps(co_await MyBookingsStore::save(entry));
}

// For teacher "t1" and reference "BK-AB12CD" this gives "booking_receipts/t1/BK-AB12CD.jpg". The
// path depends on nothing else, so another receipt for the same booking goes to the same place.
QString StudentBookingService::receiptPath(const QString &teacherUid, const QString &ref) {
  return QStringLiteral("booking_receipts/") + teacherUid + QLatin1Char('/') + ref + QStringLiteral(".jpg");
}

// A JPEG passes through byte for byte, which avoids a second lossy encoding. An empty result means
// the picture could not be decoded, and submitPaymentProof turns that into a message for the
// student.
QByteArray StudentBookingService::asJpeg(const QByteArray &picture) {
  if (isJpeg(picture)) return picture;
  const QImage image = ImageCodec::decode(picture);
  if (image.isNull()) return {};
  return ImageCodec::encodeJpeg(image, kReceiptQuality);
}

std::optional<StudentBookingService::PaymentProof> StudentBookingService::keptProof(const MyBooking &booking) {
  const Json entry = booking.toMap();
  if (!entry.contains(kKeptProof) || !entry.at(kKeptProof).is_object()) return std::nullopt;
  const Json &kept = entry.at(kKeptProof);
  // The picture is not part of what the device keeps, so the receipt is empty and has to be chosen
  // again.
  return PaymentProof{.method = json::string(kept, "paymentMethod"),
                      .sender = json::string(kept, "senderPhoneOrIpa"),
                      .transferRef = json::string(kept, "transferRef"),
                      .receipt = {}};
}

// Runs in two stages: everything up to the request's update sits in the try, and a failure there
// stores the typed fields on the device and is rethrown. Once the update has succeeded, the lookup
// record and the device entry follow. The booking and proof are taken by value because the
// coroutine still uses them after it suspends.
QCoro::Task<QList<MyBooking>> StudentBookingService::submitPaymentProof(MyBooking booking, PaymentProof proof,
                                                                        std::function<void(qint64, qint64)> progress) {
  Json entry = booking.toMap();
  const QString teacherUid = booking.teacherUid;
  const QString ref = booking.ref;
  // Starts from the receipt already on the booking, so a proof sent again without a new picture
  // keeps the earlier link.
  QString receiptUrl = booking.transferReceiptUrl;
  std::exception_ptr failure;
  try {
    if (teacherUid.isEmpty() || ref.isEmpty()) throw UserFacingError(QStringLiteral(u"بيانات الحجز غير مكتملة."));
    if (!proof.receipt.isEmpty()) {
      const QByteArray jpeg = asJpeg(proof.receipt);
      if (jpeg.isEmpty()) throw UserFacingError(QStringLiteral(u"تعذر قراءة صورة الإيصال."));
      const QString path = receiptPath(teacherUid, ref);
      UploadTask task = Cloud::files().putBytes(path, jpeg, QStringLiteral("image/jpeg"));
      if (progress) task.onProgress(QCoreApplication::instance(), progress);
      // The upload must finish before the link is asked for and the request updated, so the
      // request never names a receipt that failed to upload.
      co_await task.result(kUploadWaitMs);
      receiptUrl = co_await Cloud::files().downloadUrl(path);
    }
    Json fields = Json::object();
    fields["status"] = json::toStd(booking_status::paymentSubmitted);
    fields["paymentMethod"] = json::toStd(proof.method);
    fields["senderPhoneOrIpa"] = json::toStd(proof.sender);
    fields["transferRef"] = json::toStd(proof.transferRef);
    if (!receiptUrl.isEmpty()) fields["transferReceiptUrl"] = json::toStd(receiptUrl);
    // Clears the reason of an earlier rejection, which would otherwise still show beside the newly
    // submitted payment.
    fields["paymentRejectReason"] = "";
    fields["paymentSubmittedAt"] = json::toStd(nowIso());
    co_await Cloud::documents().doc(booking_request::documentPath(teacherUid, ref)).update(fields);
  } catch (...) {
    // Any failure: what was typed is kept below (a co_await), then it is rethrown.
    failure = std::current_exception();
  }
  if (failure) {
    // Nothing was sent: the device keeps what was typed, for the next try.
    Json kept = Json::object();
    kept["paymentMethod"] = json::toStd(proof.method);
    kept["senderPhoneOrIpa"] = json::toStd(proof.sender);
    kept["transferRef"] = json::toStd(proof.transferRef);
    entry[kKeptProof] = kept;
    // The entry's status is untouched at this point, so the device does not show the payment as
    // submitted.
    co_await MyBookingsStore::save(entry);
    std::rethrow_exception(failure);
  }
  // The request already holds the proof here, so a failure from this line on is not recorded as an
  // unsent proof.
  co_await booking_lookup::followStatus(ref, booking_status::paymentSubmitted);
  entry.erase(kKeptProof);
  entry["status"] = json::toStd(booking_status::paymentSubmitted);
  entry["paymentRejectReason"] = "";
  entry["transferReceiptUrl"] = json::toStd(receiptUrl);
  co_return MyBooking::fromMaps(co_await MyBookingsStore::save(entry));
}

// Checks only the length after normalization; lookup applies the full reference pattern itself.
QString StudentBookingService::typedReferenceProblem(const QString &typed) {
  if (booking_request::normalizeTypedReference(typed).size() < 6)
    return QStringLiteral(u"يرجى إدخال رقم طلب صحيح مثل BK-AB12CD");
  return {};
}

// Tries the public record first and the directory's teachers only without one. Whichever is found
// makes the base entry, and the full request, when readable, is laid over it before the entry is
// saved on the device.
QCoro::Task<std::optional<MyBooking>> StudentBookingService::lookup(QString typed, QStringList directoryUids) {
  const QString ref = booking_request::normalizeTypedReference(typed);
  // A reference of another form names no booking; asking would only count a miss.
  static const QRegularExpression form(QStringLiteral("^") + booking_request::referencePattern() + QStringLiteral("$"));
  if (!form.match(ref).hasMatch()) co_return std::nullopt;
  std::optional<Json> record;
  std::exception_ptr recordFailure;
  try {
    record = co_await booking_lookup::find(ref);
  } catch (const CloudError &e) {
    // The directory's teachers decide below; the failure is told only if they cannot.
    qCWarning(lcBooking).noquote() << "StudentBookingService.lookup record error:" << e.text();
    // A refusal is treated like a missing record. Another failure is held back, because the
    // directory search may still find the booking.
    if (!CloudError::isRefusal(e)) recordFailure = std::current_exception();
  }
  Json entry;
  std::optional<Json> own;
  if (record) {
    entry = booking_lookup::localEntry(ref, *record);
    // The student's own request tells more (slot, prices, code); another account sees only the
    // public record.
    const QString teacherUid = booking_request::text(*record, "teacherUid");
    try {
      const DocumentSnapshot snap =
          co_await Cloud::documents().doc(booking_request::documentPath(teacherUid, ref)).get();
      if (snap.exists) own = snap.data;
    } catch (const CloudError &e) {
      // The device's copy stands: the booking still shows, without the teacher's newest answer.
      qCWarning(lcBooking).noquote() << "StudentBookingService.refreshOwn error:" << e.text()
                                     << "(shown: the booking as stored on this computer)";
    }
  } else {
    // A request written without its public record (the web booking page, another writer): the
    // request itself under each teacher of the directory, in order. Only its student's account,
    // its teacher and the administrators may read it, so a refused read is "not this teacher's";
    // any other failure ends the search.
    for (const QString &uid : directoryUids) {
      if (uid.trimmed().isEmpty()) continue;
      try {
        const DocumentSnapshot snap =
            co_await Cloud::documents().doc(booking_request::documentPath(uid.trimmed(), ref)).get();
        // An existing but empty document does not count as a match, so the search goes on to the
        // next teacher.
        if (snap.exists && snap.data.is_object() && !snap.data.empty()) {
          own = snap.data;
          break;
        }
      } catch (const CloudError &e) {
        if (!CloudError::isRefusal(e)) throw;
      }
    }
    if (!own) {
      // Reporting "no such booking" would be wrong when the record could not be read, so the
      // earlier failure is raised instead.
      if (recordFailure) std::rethrow_exception(recordFailure);
      co_return std::nullopt;
    }
    entry = booking_lookup::localEntry(ref, *own);
  }
  if (own) {
    using booking_request::text;
    // The request's values replace those taken from the public record, here and in the amounts,
    // trial flag and status below.
    for (const char *key : {"packageLabel", "confirmedSlot", "teacherAcceptNote", "declineReason",
                            "paymentRejectReason", "validUntil", "issuedStudentCode"}) {
      entry[key] = json::toStd(text(*own, key));
    }
    for (const char *key : {"basePriceEgp", "platformFeeEgp", "totalEgp"})
      entry[key] = booking_request::amount(*own, key);
    entry["isFreeTrial"] = booking_request::flag(*own, "isFreeTrial");
    entry["status"] = json::toStd(booking_request::status(*own));
  }
  co_await MyBookingsStore::save(entry);
  // An approved booking with its issued code: the student's profile remembers this teacher.
  const QString code = booking_request::text(entry, "issuedStudentCode");
  const QString slug = booking_request::text(entry, "slug");
  // The status may come from the public record alone, but the code and slug must both be present,
  // since they are what the profile link is made of.
  if (booking_request::text(entry, "status") == booking_status::approved && !code.isEmpty() && !slug.isEmpty())
    co_await StudentAuthService::updateLinkedTeacher(slug, code);
  co_return MyBooking::fromMap(entry);
}

// Not signed in, no document, an empty document and a failed read all give nullopt, so the caller
// cannot tell them apart. This differs from platform_payment_settings::load, which returns
// defaults for a missing document and lets errors through.
QCoro::Task<std::optional<platform_payment_settings::Settings>> StudentBookingService::loadPlatformPayments() {
  // Signed-in payers read the accounts; the payment sheet asks again once there is an account.
  if (!Cloud::auth().currentUser()) co_return std::nullopt;
  try {
    const DocumentSnapshot snap = co_await Cloud::documents().doc(platform_payment_settings::documentPath).get();
    if (snap.exists && snap.data.is_object() && !snap.data.empty())
      co_return platform_payment_settings::fromDocument(snap.data);
  } catch (const std::exception &e) {
    qCWarning(lcBooking).noquote() << "StudentBookingService.loadPlatformPayments error:"
                                   << QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const QStringList &StudentBookingService::reportReasons() {
  static const QStringList reasons = {
      QStringLiteral(u"معلومات غير دقيقة أو مضللة"), QStringLiteral(u"محتوى غير مناسب أو مخالف"),
      QStringLiteral(u"انتحال شخصية أو حساب وهمي"), QStringLiteral(u"مشكلة في المواعيد أو التواصل")};
  return reasons;
}

QCoro::Task<> StudentBookingService::reportTeacher(ReportedTeacher teacher, QString reason, QString details) {
  // Comes before anything is built: if no account can be had, the error leaves here and no report
  // is written.
  const CloudUser account = co_await Cloud::auth().accountForWriting();
  Json report = Json::object();
  report["targetType"] = "teacher_profile";
  report["teacherUid"] = json::toStd(teacher.uid);
  report["teacherName"] = json::toStd(teacher.name);
  report["reason"] = json::toStd(reason);
  report["details"] = json::toStd(details.trimmed());
  report["createdAt"] = json::toStd(nowIso());
  // The writing account: the store's rules take a report only from the signed-in account it
  // names, so each report is tied to who wrote it; nobody reads it back in the app.
  report["reporterUid"] = json::toStd(account.uid);
  // The collection assigns the document's id, so a second report on the same teacher is added
  // beside the first instead of replacing it.
  co_await Cloud::documents().collection(QStringLiteral("content_reports")).add(report);
}
