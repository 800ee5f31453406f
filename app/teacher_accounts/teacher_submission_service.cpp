/*
 * Sends a teacher's material and lists what the account has sent. submitMaterial needs a signed-in
 * account, checks the size, uploads the file to one of two places and then writes the record: a
 * Drive endpoint if the cloud configuration names one, otherwise the app's own file store.
 * Failures the code foresees are thrown as UserFacingError with a sentence for the teacher.
 * streamMySubmissions watches the records by account id and passes them on newest first.
 */
#include "teacher_accounts/teacher_submission_service.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>

#include "platform/cloud/cloud_error_text.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/document_reference.h"
#include "platform/core/config.h"
#include "platform/core/http_client.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "platform/core/text_limits.h"
#include "teacher_accounts/teacher_accounts_preference_keys.h"
#include "services/device_state_scope.h"
#include "platform/core/user_facing_error.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_images.h"

namespace {

// Three minutes for each request to the Drive endpoint, as the whole file travels in one body.
constexpr int kDriveDeadlineMs = 180000;

// Marked as never returning, so callers may use a value checked just before, such as user or
// endpoint, without an else branch.
[[noreturn]] void failSubmission(const QString &sentence) { throw UserFacingError(sentence); }

// A file or connection failure is told in the teacher's words; the reason stays in the log.
[[noreturn]] void failSubmission(const QString &sentence, const QString &reason) {
  qCWarning(lcTeacherAccounts).noquote() << QStringLiteral("TeacherSubmissionService upload error: ") + reason;
  failSubmission(sentence);
}

// Time in milliseconds plus a random number from 0 to 9998, as in sub_1700000000000_42; the number
// keeps apart two submissions made in the same millisecond.
QString newSubmissionId() {
  return QStringLiteral("sub_%1_%2").arg(Clock::nowMs()).arg(QRandomGenerator::global()->bounded(9999));
}

// Blank text counts as not given, so the record stores null for it instead of spaces.
std::optional<QString> trimmedOrNone(const QString &text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A refused or missing file store is told in words the teacher can act on.
QString storageSentence(const CloudError &error) {
  // The text is searched as well as the code, so an error that names the cause just in its message
  // gets the same sentence.
  if (error.code() == QLatin1String("object-not-found") ||
      error.text().toLower().contains(QLatin1String("object-not-found"))) {
    return QStringLiteral(
        u"خدمة التخزين المباشر لـ Google Drive قيد الإعداد، وخدمة Firebase Storage تتطلب ترقية مدفوعة. يمكنك استخدام خيار «رابط Google Drive (مجاني)» لإرسال مذكرتك فوراً.");
  }
  // The store read the bytes and found no PDF.
  if (error.code() == QLatin1String("invalid-argument") && error.text().contains(QLatin1String("declared type"))) {
    return QStringLiteral(u"الملف المختار ليس ملف PDF صالحاً. اختر ملف PDF ثم أعد المحاولة.");
  }
  if (error.code() == QLatin1String("unauthorized") || error.code() == QLatin1String("permission-denied")) {
    return QStringLiteral(
        u"صلاحيات رفع الملفات غير كافية (Security Rules). يمكنك استخدام خيار «وضع رابط درايف/خارجي» لإرسال مذكرتك فوراً.");
  }
  return cloud_error_text::sentence(error);
}

void reportProgress(const SubmissionProgress &onProgress, double fraction) {
  if (onProgress) onProgress(fraction);
}

// Uploads to the app's file store and gives the download address. A CloudError is turned into a
// sentence for the teacher; other exceptions pass through unchanged.
QCoro::Task<QString> uploadToStorage(QString objectPath, QString filePath, SubmissionProgress onProgress) {
  // Filled in the handler and thrown after it, so the new error is not raised while the old one is
  // still being handled.
  std::optional<QString> sentence;
  QString url;
  try {
    const UploadTask task = Cloud::files().putFile(objectPath, filePath, QStringLiteral("application/pdf"));
    // Must outlive the awaits below, since the progress callback is tied to it; it goes away with
    // this block.
    QObject context;
    task.onProgress(&context, [onProgress](qint64 sent, qint64 total) {
      // A total of 0 or less gives no fraction and would divide by zero. 5 of 20 bytes are
      // reported as 0.25.
      if (total > 0) reportProgress(onProgress, double(sent) / double(total));
    });
    co_await task.result();
    // Asked for after the upload has ended, since the object has no address before that.
    url = co_await Cloud::files().downloadUrl(objectPath);
  } catch (const CloudError &error) {
    sentence = storageSentence(error);
  }
  if (sentence) failSubmission(*sentence);
  co_return url;
}

// The first of these keys that is present decides, even if its value is not text: a null viewUrl
// gives an empty link although url holds one. The caller takes an empty link as a failure.
QString linkIn(const Json &answer) {
  for (const char *key : {"viewUrl", "file_url", "url", "downloadUrl"}) {
    const auto it = answer.find(key);
    if (it != answer.end()) return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
  }
  return QString();
}

// Unlike linkIn, this passes over a value that is not text and tries the next key, so an object
// under message does not hide a readable error.
QString failureIn(const Json &answer) {
  for (const char *key : {"message", "error"}) {
    const auto it = answer.find(key);
    if (it != answer.end() && it->is_string()) return QString::fromStdString(it->get<std::string>());
  }
  return QStringLiteral(u"فشل غير متوقع أثناء حفظ الملف في Google Drive");
}

// Lists the codes that send the client to another address; 304 is a 3xx code too, but has no new
// address to follow.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Outside the coroutine: g++ 12 miscompiles braced initialisers inside them.
Json uploadBody(const QString &storedName, const QByteArray &base64, const QString &token) {
  // The bytes travel as base64 inside JSON, which needs 4 characters for 3 bytes: a file of 30 MB
  // makes a body of about 40 MB.
  return Json{{"filename", json::toStd(storedName)},
              {"base64", base64.toStdString()},
              {"mimeType", "application/pdf"},
              {"token", json::toStd(token)}};
}

// One field of the library's upload configuration, kept in the cloud and written outside the
// app: its trimmed text, none when it is missing, not text or blank. A failing read is printed
// after `failure` and gives none.
QCoro::Task<std::optional<QString>> uploadSetting(const char *field, QString failure) {
  try {
    const DocumentReference config = Cloud::documents().doc(QStringLiteral("catalog_meta/upload_config"));
    const DocumentSnapshot read = co_await config.get();
    const QString value = json::string(read.data, field).trimmed();
    // A blank value falls through to none, so callers need not tell a blank setting from a missing
    // one.
    if (!value.isEmpty()) co_return value;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << failure + QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

// The redirect limit is the one thing that differs between calls: 0 for the upload itself, 5 for
// the requests that follow its answer.
HttpRequestOptions driveOptions(int maxRedirects) {
  HttpRequestOptions options;
  options.timeoutMs = kDriveDeadlineMs;
  options.maxRedirects = maxRedirects;
  return options;
}

}  // namespace

// Made once and then kept in the preferences; later submissions from this device carry the same
// id.
QString TeacherSubmissionService::getDeviceId() {
  QString stored = teacher_accounts_preferences::deviceId.get();
  if (!stored.isEmpty()) return stored;
  QString id = QStringLiteral("dev_%1_%2").arg(Clock::nowMs()).arg(QRandomGenerator::global()->bounded(999999));
  teacher_accounts_preferences::deviceId.set(id);
  return id;
}

QCoro::Task<std::optional<QString>> TeacherSubmissionService::getDriveUploadUrl() {
  // Read from the cloud at each call and not cached, so a changed setting takes effect with the
  // next call.
  const std::optional<QString> url =
      co_await uploadSetting("drive_upload_url", QStringLiteral("Error getting drive upload url: "));
  // Only a web address is posted to: the file goes nowhere else.
  const QString scheme = url ? QUrl(*url).scheme().toLower() : QString();
  // A missing setting has an empty scheme and is turned away by the same test. None makes
  // submitMaterial use the app's file store.
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) co_return std::nullopt;
  co_return url;
}

QCoro::Task<QString> TeacherSubmissionService::getDriveUploadToken() {
  const std::optional<QString> token =
      co_await uploadSetting("drive_upload_token", QStringLiteral("Error getting drive upload token: "));
  // The value in the cloud wins over the one in the app's configuration, so the token can be
  // changed without a new build.
  co_return token.value_or(Config::value(QStringLiteral("submissions.driveUploadToken")).trimmed());
}

// Gives the sentence that explains a refusal, or an empty text when the file may be sent. The
// limit belongs to the app's file store.
QCoro::Task<QString> TeacherSubmissionService::sizeRefusal(QString filePath) {
  const QFileInfo file(filePath);
  // A file of exactly the limit passes. An empty path or one that is no file is not a question of
  // size and is not refused here.
  if (filePath.isEmpty() || !file.isFile() || file.size() <= kStoredFileMaxBytes) co_return QString();
  // Asked after the local checks, so a small file costs no cloud read; with a Drive endpoint the
  // store's limit does not apply.
  if (co_await getDriveUploadUrl()) co_return QString();
  constexpr double kMebibyte = 1024.0 * 1024.0;
  co_return QStringLiteral(
      u"حجم الملف «%1» %2 ميجابايت، وأكبر ملف يقبله التخزين %3 ميجابايت، فلم يُرسل. "
      u"اختر ملفاً أصغر أو قسّمه إلى أجزاء ثم أرسلها.")
      .arg(text_limits::excerpt(file.fileName(), 60, 1))
      .arg(QString::number(double(file.size()) / kMebibyte, 'f', 2))
      .arg(kStoredFileMaxBytes / (1024 * 1024));
}

// Posts the file to the configured endpoint and gives the link from its answer. The progress
// values mark finished stages, not bytes sent, so the bar rests at 0.6 while the request runs.
QCoro::Task<QString> TeacherSubmissionService::uploadToLibraryDrive(QString filePath, QString storedName,
                                                                    SubmissionProgress onProgress) {
  const std::optional<QString> endpoint = co_await getDriveUploadUrl();
  if (!endpoint)
    failSubmission(QStringLiteral(u"خدمة الرفع المباشر إلى Google Drive غير متوفرة حالياً، يرجى المحاولة لاحقاً."));
  const QString token = co_await getDriveUploadToken();
  reportProgress(onProgress, 0.15);
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly))
    failSubmission(QStringLiteral(u"تعذر قراءة الملف المختار؛ تأكد من وجوده ثم أعد المحاولة."), file.errorString());
  // The whole file is held in memory, and then its base64 form as well.
  const QByteArray bytes = file.readAll();
  reportProgress(onProgress, 0.4);
  const QByteArray base64 = bytes.toBase64();
  reportProgress(onProgress, 0.6);
  // No redirects are followed by the client here, so that the loop below sees the redirect status
  // and decides itself how to go on.
  HttpResponse response =
      co_await HttpClient::postJson(QUrl(*endpoint), uploadBody(storedName, base64, token), driveOptions(0));
  reportProgress(onProgress, 0.85);
  // At most five rounds. On leaving early, the last response is still the redirect, and its body
  // is judged by the checks below.
  for (int redirects = 0; redirects < 5 && isRedirect(response.status); ++redirects) {
    const QByteArray location = response.header("location");
    if (location.isEmpty()) break;
    // A relative address is completed from the endpoint: "/done" stays on the endpoint's host. In
    // later rounds too the endpoint is the base, not the previous address.
    const QUrl next = QUrl(*endpoint).resolved(QUrl(QString::fromUtf8(location)));
    if (!HttpClient::redirectAllowed(QUrl(*endpoint), next)) break;
    // Followed with GET, so neither the file nor the token is sent a second time; this request
    // fetches the answer.
    response = co_await HttpClient::get(next, driveOptions(5));
  }
  // Status 0 with an error text means no HTTP answer came. An error status with a body goes on,
  // since that body may hold the reason to show.
  if (!response.error.isEmpty() && response.status == 0)
    failSubmission(QStringLiteral(u"تعذر الاتصال بخدمة الرفع؛ تحقق من الاتصال بالإنترنت ثم أعد المحاولة."),
                   response.error);
  const QString body = QString::fromUtf8(response.body);
  reportProgress(onProgress, 0.95);
  if (body.trimmed().isEmpty()) {
    failSubmission(QStringLiteral(u"استجابة فارغة من خادم Google Drive (رمز الحالة: ") +
                   QString::number(response.status) + QLatin1Char(')'));
  }
  const Json answer = json::parse(response.body).value_or(Json());
  if (!answer.is_object()) failSubmission(QStringLiteral(u"فشل غير متوقع أثناء حفظ الملف في Google Drive"));
  // Either form is accepted: status equal to the text "success", or success equal to the boolean
  // true. The text "true" does not match.
  const bool success =
      answer.value("status", Json()) == Json("success") || answer.value("success", Json()) == Json(true);
  const QString link = linkIn(answer);
  // Success without a link is a failure as well, since the record would have nothing to point to.
  if (!success || link.isEmpty()) failSubmission(failureIn(answer));
  reportProgress(onProgress, 1.0);
  co_return link;
}

// Steps run from the cheapest check to the final write, and a failure ends the call by an
// exception. The input is taken by value, as the coroutine needs it after its awaits.
QCoro::Task<TeacherSubmission> TeacherSubmissionService::submitMaterial(MaterialSubmissionInput input,
                                                                        SubmissionProgress onProgress) {
  const auto user = TeacherAuthService::currentUser();
  if (!user) failSubmission(QStringLiteral(u"يجب تسجيل الدخول أولاً"));
  TeacherSubmission record;
  record.deviceId = getDeviceId();
  // Made before the upload, because the name of the stored file starts with it.
  record.id = newSubmissionId();
  // Checked before a byte is sent; the log gets the size and the teacher gets the sentence.
  if (const QString refusal = co_await sizeRefusal(input.filePath); !refusal.isEmpty()) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("TeacherSubmissionService upload error: a file of %1 bytes is larger than the store takes")
               .arg(QFileInfo(input.filePath).size());
    failSubmission(refusal);
  }
  const QFileInfo file(input.filePath);
  // Without a file the record is written all the same, with the file fields left as none.
  if (!input.filePath.isEmpty() && file.exists() && file.isFile()) {
    const QString name = file.fileName().isEmpty() ? QStringLiteral("material.pdf") : file.fileName();
    // The id in front keeps two files of the same name apart. The record itself shows the
    // teacher's own file name.
    const QString stored =
        record.id + QLatin1Char('_') + teacher_images::storedFileName(name, QStringLiteral("application/pdf"));
    record.fileName = name;
    record.fileSizeBytes = file.size();
    // The endpoint is read again inside uploadToLibraryDrive, which throws if the setting has gone
    // by then.
    if (co_await getDriveUploadUrl()) {
      const QString link = (co_await uploadToLibraryDrive(input.filePath, stored, onProgress)).trimmed();
      record.tempDownloadUrl = link;
      record.directLinkUrl = link;
      // A label for where the file went; in this branch nothing is put into the app's file store
      // under that path.
      record.tempStoragePath = QStringLiteral("google_drive/") + stored;
    } else {
      // In the uploader's own folder, which no other account reads.
      const QString objectPath = QStringLiteral("pending_submissions/") + user->uid + QLatin1Char('/') + stored;
      record.tempDownloadUrl = co_await uploadToStorage(objectPath, input.filePath, onProgress);
      record.tempStoragePath = objectPath;
    }
  }
  record.title = input.title.trimmed();
  record.gradeId = input.gradeId;
  record.gradeTitle = input.gradeTitle;
  record.stage = input.stage;
  record.term = input.term;
  record.materialType = input.materialType;
  record.teacherName = input.teacherName.trimmed();
  record.teacherPhone = trimmedOrNone(input.teacherPhone);
  record.teacherNotes = trimmedOrNone(input.teacherNotes);
  record.status = SubmissionStatus::pending;
  record.createdAt = Clock::now();
  record.uid = user->uid;
  record.email = user->email;
  // Written after the upload has ended, so a failed upload leaves no record that names a file
  // which never arrived.
  co_await Cloud::documents().collection(QStringLiteral("submissions")).doc(record.id).set(record.toMap());
  // The account's own list of what it sent from this computer.
  const QString mineKey = teacher_accounts_preferences::mySubmissions.storedKey();
  // Updated last, so the list gains an id after the cloud has taken the record. New ids go to the
  // front, which keeps the latest first.
  QStringList mine = preference_aside::readTextList({mineKey, QStringLiteral("TeacherSubmissionService"), {}});
  if (!mine.contains(record.id)) mine.prepend(record.id);
  Preferences::setStringList(mineKey, mine);
  co_return record;
}

ListenerRegistration TeacherSubmissionService::streamMySubmissions(
    QObject *context, const std::function<void(const QList<TeacherSubmission> &)> &onList,
    const std::function<void(const QString &)> &onFailure) {
  const auto user = TeacherAuthService::currentUser();
  if (!user) {
    // Submissions are filed and read in an account only (a query of a device's would be refused
    // by its filters): signed out there are none to show.
    auto token = ListenerRegistration::makeToken(context, {});
    // Posted instead of called at once, so the caller already holds the registration when the
    // empty list arrives.
    ListenerRegistration::post(context, token, [onList] { onList({}); });
    return ListenerRegistration(token);
  }
  // The filter on uid limits the result to this account's records; the account is fixed here, so a
  // later sign-in needs a new call.
  const Query query = Cloud::documents()
                          .collection(QStringLiteral("submissions"))
                          .where(QStringLiteral("uid"), WhereOp::equal, Json(json::toStd(user->uid)));
  return query.snapshots(
      context,
      [onList, onFailure](const QuerySnapshot &snapshot) {
        QList<TeacherSubmission> list;
        try {
          // All or nothing: one record that fromDoc refuses ends the whole list with a failure,
          // and onList is not called for that snapshot.
          for (const DocumentSnapshot &doc : snapshot.docs) list.append(TeacherSubmission::fromDoc(doc));
        } catch (const std::exception &e) {
          qCWarning(lcTeacherAccounts).noquote()
              << QStringLiteral("Error streaming submissions: ") + QString::fromUtf8(e.what());
          if (onFailure) onFailure(cloud_error_text::general());
          return;
        }
        // Sorted here because the query asks for no order. Equal times keep the order in which the
        // query gave them; a record without a usable date reads as the present and comes near the
        // top.
        std::stable_sort(list.begin(), list.end(), [](const TeacherSubmission &a, const TeacherSubmission &b) {
          return a.createdAt > b.createdAt;
        });
        onList(list);
      },
      [onFailure](const CloudError &error) {
        qCWarning(lcTeacherAccounts).noquote() << QStringLiteral("Error streaming submissions: ") + error.text();
        if (onFailure) onFailure(cloud_error_text::sentence(error));
      });
}
