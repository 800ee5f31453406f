// Material submissions: the record's stored form, both ways a file travels, and who reads
// the records back.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <QTest>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/document_reference.h"
#include "platform/core/config.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "teacher_cloud_test.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/fake_http_endpoint.h"
#include "support/log_capture.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_submission_service.h"

namespace {

// The input is taken by value because the coroutine can suspend, and a reference to a caller's
// temporary could dangle by then. The result is the exception's text, and an empty string means
// the submission went through.
QCoro::Task<QString> submissionFailure(MaterialSubmissionInput input) {
  try {
    co_await TeacherSubmissionService::submitMaterial(input);
  } catch (const std::exception &e) {
    co_return QString::fromUtf8(e.what());
  }
  co_return QString();
}

// Matching ignores case, and a word outside the known ones falls back to pending, so an unexpected
// status is never shown as an approval.
TEST(SubmissionStatusText, CapitalsReadAsLowerCaseAndTheRestIsPending) {
  const QList<QPair<QString, SubmissionStatus>> cases = {{QStringLiteral("APPROVED"), SubmissionStatus::approved},
                                                         {QStringLiteral("Rejected"), SubmissionStatus::rejected},
                                                         {QStringLiteral("published"), SubmissionStatus::pending},
                                                         {QString(), SubmissionStatus::pending}};
  for (const auto &[text, status] : cases) EXPECT_EQ(submission_status::fromString(text), status) << text.toStdString();
}

TEST(SubmissionRecord, MissingKeysTakeTheirDefaultsAndAWrongKindFails) {
  DocumentSnapshot doc;
  doc.id = QStringLiteral("sub_1_2");
  // The stored "id" differs from the document's own id on purpose: the document's id wins. The
  // time carries no offset and is read as local time, which is what the QDateTime built from a
  // date and a time also means.
  doc.data = Json{{"id", "other"}, {"created_at", "2026-12-01T10:00:00"}, {"status", "APPROVED"}};
  const TeacherSubmission read = TeacherSubmission::fromDoc(doc);
  EXPECT_EQ(read.id, QStringLiteral("sub_1_2"));
  EXPECT_EQ(read.title, QStringLiteral(u"بدون عنوان"));
  EXPECT_EQ(read.term, QStringLiteral(u"ترم أول"));
  EXPECT_EQ(read.materialType, QStringLiteral(u"مذكرة شرح"));
  EXPECT_EQ(read.teacherName, QStringLiteral(u"معلم مجهول"));
  EXPECT_EQ(read.status, SubmissionStatus::approved);
  EXPECT_EQ(read.createdAt, QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
  // An absent size stays empty instead of becoming 0, so an unknown size can be told from an empty
  // file.
  EXPECT_FALSE(read.fileSizeBytes);

  // The keys are compared in the order toMap writes them. That order isn't alphabetical, so the
  // check also relies on Json keeping insertion order; sorted keys would fail it.
  const QStringList keys = [&] {
    QStringList out;
    const Json map = read.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) out.append(QString::fromStdString(it.key()));
    return out;
  }();
  EXPECT_EQ(
      keys.join(QLatin1Char(',')),
      QStringLiteral("id,title,grade_id,grade_title,stage,term,material_type,teacher_name,teacher_phone,teacher_notes,"
                     "file_name,file_size_bytes,temp_storage_path,temp_download_url,direct_link_url,status,"
                     "rejection_reason,published_drive_url,created_at,device_id,uid,email"));

  // The other keys are absent, which is allowed, so the exception can only come from the one value
  // of the wrong kind. The text "12" isn't converted to a number.
  doc.data = Json{{"file_size_bytes", "12"}};
  EXPECT_THROW(TeacherSubmission::fromDoc(doc), SubmissionFormatError);
  doc.data = Json{{"title", 5}};
  EXPECT_THROW(TeacherSubmission::fromDoc(doc), SubmissionFormatError);
}

class TeacherSubmissionTest : public TeacherCloudTest {
 protected:
  void SetUp() override {
    TeacherCloudTest::SetUp();
    // The space in the name matters: the record keeps "unit 1.pdf", while the storage path has
    // "unit_1.pdf".
    pdf_ = dir_.filePath(QStringLiteral("unit 1.pdf"));
    QFile file(pdf_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The real PDF header is padded to exactly 300000 bytes, the number that later checks expect
    // in the record and in the decoded upload. The QFile closes at the end of SetUp, so the
    // content is on disk before a test reads it.
    file.write(QByteArray("%PDF-1.4\n").leftJustified(300000, 'p'));
  }
  // The rule restriction and the configuration are set through static calls and outlive the
  // fixture. Clearing them here keeps them from later tests even when an assertion ends a test
  // early.
  void TearDown() override {
    CloudRules::restrictForTesting({});
    Config::resetForTesting();
  }
  QString signIn(const QString &email) {
    Auth &auth = Cloud::auth();
    if (auth.currentUser()) runTask(auth.signOut());
    // A failed creation comes back as a value, so an address that is already registered goes on to
    // the sign-in below.
    auto created = runTask(capture(auth.createUserWithEmailAndPassword(email, QStringLiteral("secret1"))));
    if (created.value) return created.value->uid;
    return runTask(auth.signInWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
  }
  MaterialSubmissionInput input() const {
    // The values are given by position, so a new or moved field in MaterialSubmissionInput must be
    // matched here. The title, teacher name and notes carry outer spaces to be trimmed, and the
    // phone is blank so that it's stored as null.
    return {QStringLiteral(u" مذكرة الوحدة الأولى "),
            QStringLiteral("s1"),
            QStringLiteral(u"الصف الأول الثانوي"),
            QStringLiteral(u"المرحلة الثانوية"),
            QStringLiteral(u"ترم أول"),
            QStringLiteral(u"مذكرة شرح"),
            QStringLiteral(u" مستر وائل "),
            QStringLiteral("  "),
            QStringLiteral(" note "),
            pdf_};
  }
  // The directory is deleted together with the fixture, so the file behind pdf_ lasts just as long
  // as one test.
  QTemporaryDir dir_;
  QString pdf_;
};

TEST_F(TeacherSubmissionTest, WithoutAnEndpointThePdfGoesToTheFileStoreWithProgress) {
  // The first attempt is made signed out and must end with the request to sign in.
  EXPECT_EQ(runTask(submissionFailure(input())), QStringLiteral(u"يجب تسجيل الدخول أولاً"));
  const QString uid = signIn(QStringLiteral("wael@b.c"));
  QList<double> progress;
  const TeacherSubmission sent =
      runTask(TeacherSubmissionService::submitMaterial(input(), [&](double f) { progress.append(f); }));
  EXPECT_TRUE(sent.id.startsWith(QStringLiteral("sub_")));
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_DOUBLE_EQ(progress.last(), 1.0);

  // The record is read from the cloud instead of from the returned object, so the checks cover
  // what was really stored, including the trimmed texts and the null phone.
  const Json stored = readAsOperator(QStringLiteral("submissions/") + sent.id).data;
  EXPECT_EQ(stored["title"], QStringLiteral(u"مذكرة الوحدة الأولى").toStdString());
  EXPECT_EQ(stored["teacher_name"], QStringLiteral(u"مستر وائل").toStdString());
  EXPECT_TRUE(stored["teacher_phone"].is_null());
  EXPECT_EQ(stored["teacher_notes"], "note");
  EXPECT_EQ(stored["file_name"], "unit 1.pdf");
  EXPECT_EQ(stored["file_size_bytes"], 300000);
  // The stored name is the file's in the characters a stored name takes, ending as its type does.
  EXPECT_EQ(stored["temp_storage_path"], ("pending_submissions/" + uid + "/" + sent.id + "_unit_1.pdf").toStdString());
  EXPECT_FALSE(stored["temp_download_url"].get<std::string>().empty());
  EXPECT_TRUE(stored["direct_link_url"].is_null());
  EXPECT_EQ(stored["status"], "pending");
  EXPECT_EQ(stored["uid"], uid.toStdString());
  EXPECT_EQ(stored["device_id"], TeacherSubmissionService::getDeviceId().toStdString());
  // The device remembers the ids of its own submissions under a scoped key. Exactly one id is
  // expected, so the refused attempt before the sign-in left nothing there.
  EXPECT_EQ(Preferences::getStringList(DeviceStateScope::key(QStringLiteral("vespra_my_submission_ids"))),
            QStringList{sent.id});

  // The callback writes into listed, so listed is declared before context and is destroyed after
  // it.
  QList<TeacherSubmission> listed;
  QObject context;
  TeacherSubmissionService::streamMySubmissions(&context, [&](const QList<TeacherSubmission> &list) { listed = list; });
  QTRY_COMPARE_WITH_TIMEOUT(listed.size(), 1, 30000);
  EXPECT_EQ(listed.first().status, SubmissionStatus::pending);

  // Another account neither reads the record nor files one in the first teacher's name.
  signIn(QStringLiteral("sara@b.c"));
  const DocumentReference record = Cloud::documents().doc(QStringLiteral("submissions/") + sent.id);
  EXPECT_EQ(failureCode(record.get()), QStringLiteral("permission-denied"));
  // The copy still carries the first teacher's uid and now claims to be approved, while sara is
  // the one signed in. Writing it under a new id must fail as well, not only changing the existing
  // record.
  Json forged = stored;
  forged["status"] = "approved";
  EXPECT_EQ(failureCode(Cloud::documents().doc(QStringLiteral("submissions/sub_x")).set(forged)),
            QStringLiteral("permission-denied"));
  EXPECT_EQ(failureCode(record.set(Json{{"status", "approved"}}, SetOptions::withMerge())),
            QStringLiteral("permission-denied"));
}

// A file named .pdf that is no PDF is refused by the store, in words the teacher can act on,
// and no record is written.
TEST_F(TeacherSubmissionTest, AFileThatIsNoPdfIsRefusedAndNothingIsRecorded) {
  QFile file(pdf_);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("<html>a saved web page</html>");
  // Closing flushes the text to disk; otherwise the submission could read a file that is still
  // empty. The name still ends in .pdf, so only the content can give it away.
  file.close();
  signIn(QStringLiteral("wael@b.c"));
  EXPECT_EQ(runTask(submissionFailure(input())),
            QStringLiteral(u"الملف المختار ليس ملف PDF صالحاً. اختر ملف PDF ثم أعد المحاولة."));
  // The id list must not even exist, since an id remembered after a refusal would point to a
  // record that was never written.
  EXPECT_FALSE(Preferences::containsKey(DeviceStateScope::key(QStringLiteral("vespra_my_submission_ids"))));
}

TEST_F(TeacherSubmissionTest, TheEndpointWayFollowsARedirectAndStoresTheLinkTwice) {
  FakeHttpEndpoint drive;
  // The upload path answers only with a redirect, and the link stands in the reply at /done. A
  // client that stopped at the 302 would have no link to store.
  drive.respond(QStringLiteral("/upload"),
                {302, "text/plain", {}, {{"Location", drive.url(QStringLiteral("/done")).toString().toUtf8()}}});
  drive.respondJson(QStringLiteral("/done"), Json{{"status", "success"}, {"viewUrl", "https://drive.example/view/1"}});
  // The endpoint and its token are the library's, kept in the cloud; the deployment's token
  // stands in only where the cloud has none.
  Config::setForTesting(Json{{"submissions", {{"driveUploadToken", "deploy-token"}}}});
  // The address and the token are stored with outer spaces, and both must be trimmed before use:
  // the token arrives as "cloud-token". The deployment's token is also set at this point, so this
  // shows that the cloud's one comes first.
  seedDocument(QStringLiteral("catalog_meta/upload_config"),
               Json{{"drive_upload_url", " " + drive.url(QStringLiteral("/upload")).toString().toStdString() + " "},
                    {"drive_upload_token", " cloud-token "}});
  signIn(QStringLiteral("wael@b.c"));
  const TeacherSubmission sent = runTask(TeacherSubmissionService::submitMaterial(input()));
  EXPECT_EQ(sent.tempDownloadUrl, QStringLiteral("https://drive.example/view/1"));
  EXPECT_EQ(sent.directLinkUrl, QStringLiteral("https://drive.example/view/1"));
  EXPECT_TRUE(sent.tempStoragePath->startsWith(QStringLiteral("google_drive/")));
  // The body is taken from the request to /upload, before the redirect. Decoding its base64 text
  // back to 300000 bytes shows that the whole file was sent.
  const Json posted = Json::parse(drive.lastRequest(QStringLiteral("/upload"))->body.toStdString());
  EXPECT_EQ(posted["token"], "cloud-token");
  EXPECT_EQ(posted["mimeType"], "application/pdf");
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(posted["base64"].get<std::string>())).size(), 300000);

  // A token of spaces alone counts as none, so the second submission falls back to the
  // deployment's token.
  seedDocument(QStringLiteral("catalog_meta/upload_config"),
               Json{{"drive_upload_url", drive.url(QStringLiteral("/upload")).toString().toStdString()},
                    {"drive_upload_token", "  "}});
  runTask(TeacherSubmissionService::submitMaterial(input()));
  EXPECT_EQ(Json::parse(drive.lastRequest(QStringLiteral("/upload"))->body.toStdString())["token"], "deploy-token");
}

// An upload configuration that cannot be read, or holds no usable endpoint, sends the file to
// the file store; a failing read is printed.
TEST_F(TeacherSubmissionTest, WithoutAReadableEndpointTheFileGoesToTheFileStore) {
  // The capture starts before the first submission, so it's already listening when the failing
  // read prints its message.
  const LogCapture log;
  signIn(QStringLiteral("wael@b.c"));
  // The first three configurations can be read but hold no usable web address: blank text, a
  // number and a file URL. The last holds a proper address that the rules keep from being read, so
  // only the failed read can send that file to the store.
  const struct {
    const char *what;
    Json config;
    bool readable;
  } cases[] = {
      {"a blank endpoint", Json{{"drive_upload_url", "   "}}, true},
      {"an endpoint that is no text", Json{{"drive_upload_url", 7}}, true},
      {"no web address", Json{{"drive_upload_url", "file:///tmp/x"}}, true},
      {"an unreadable configuration", Json{{"drive_upload_url", "https://drive.example/upload"}}, false},
  };
  for (const auto &c : cases) {
    seedDocument(QStringLiteral("catalog_meta/upload_config"), c.config);
    // The flag is copied into the lambda because the installed rule is still in force after the
    // loop variable c has gone. The rule refuses only paths under catalog_meta/, so the upload and
    // the record still go through in the unreadable case.
    CloudRules::restrictForTesting([readable = c.readable](const RuleRequest &request) {
      return readable || !request.path.startsWith(QStringLiteral("catalog_meta/"));
    });
    const TeacherSubmission sent = runTask(TeacherSubmissionService::submitMaterial(input()));
    EXPECT_TRUE(sent.tempStoragePath->startsWith(QStringLiteral("pending_submissions/"))) << c.what;
    EXPECT_FALSE(sent.directLinkUrl) << c.what;
  }
  CloudRules::restrictForTesting({});
  const QList<LoggedMessage> logged = log.in(QStringLiteral("tarnavelo.teacher_accounts"));
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const LoggedMessage &m) {
    return m.text.startsWith(QStringLiteral("Error getting drive upload url: "));
  }));
}

TEST_F(TeacherSubmissionTest, EndpointFailuresReachTheTeacherAndNothingIsRecorded) {
  FakeHttpEndpoint drive;
  // Three ways for the endpoint to fail although it answers: no body at all, a success without a
  // link, and a stated error. The first has no text to pass on, so the message names the status
  // code, 200; the other two show the endpoint's own words.
  drive.respondText(QStringLiteral("/empty"), QByteArray());
  drive.respondJson(QStringLiteral("/nolink"), Json{{"success", true}, {"message", "no link made"}});
  drive.respondJson(QStringLiteral("/refused"), Json{{"status", "error"}, {"error", "bad token"}});
  signIn(QStringLiteral("wael@b.c"));
  const QList<QPair<QString, QString>> cases = {
      {QStringLiteral("/empty"), QStringLiteral(u"استجابة فارغة من خادم Google Drive (رمز الحالة: 200)")},
      {QStringLiteral("/nolink"), QStringLiteral("no link made")},
      {QStringLiteral("/refused"), QStringLiteral("bad token")},
  };
  for (const auto &[path, sentence] : cases) {
    // The same document is overwritten on each round, so every submission reads the endpoint of
    // its own case.
    seedDocument(QStringLiteral("catalog_meta/upload_config"),
                 Json{{"drive_upload_url", drive.url(path).toString().toStdString()}});
    EXPECT_EQ(runTask(submissionFailure(input())), sentence) << path.toStdString();
  }
  // One check after the loop covers all three cases, since a single id stored by any of them would
  // have created the key.
  EXPECT_FALSE(Preferences::containsKey(DeviceStateScope::key(QStringLiteral("vespra_my_submission_ids"))));
}

TEST_F(TeacherSubmissionTest, TheDeviceIdIsMadeOnce) {
  // The first call makes the id and the second must return the same one. Submissions carry it as
  // device_id, so an id that changed would split one device's records.
  const QString first = TeacherSubmissionService::getDeviceId();
  EXPECT_TRUE(first.startsWith(QStringLiteral("dev_")));
  EXPECT_EQ(TeacherSubmissionService::getDeviceId(), first);
}

}  // namespace

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "support/waits.h"
#include "teacher_accounts_ui/teacher_submissions_page.h"
#include "services/device_state_scope.h"

namespace {

// The teacher's page: the upload's progress moves while the file travels, and the record
// then stands in "my submissions" as pending.
TEST_F(TeacherSubmissionTest, ThePageShowsTheUploadAndThenTheSubmissionPending) {
  // The fixture and its pdf_ can be used here because this namespace belongs to the same
  // translation unit as the one above.
  signIn(QStringLiteral("mona@b.c"));
  TeacherSubmissionsPage page;
  page.show();
  EXPECT_TRUE(page.findChild<QLabel *>(QStringLiteral("submissionsEmpty")));
  // The widgets are found by object name, so renaming one in the page makes findChild return null
  // and this test crash at the dereference.
  page.findChild<QLineEdit *>(QStringLiteral("submissionTitle"))->setText(QStringLiteral(u"مراجعة الوحدة الأولى"));
  page.setFilePath(pdf_);
  auto *progress = page.findChild<QProgressBar *>(QStringLiteral("submissionProgress"));
  QList<int> shown;
  // QProgressBar emits valueChanged only when the value really changes, so each entry is a visible
  // move of the bar. The connection is made before submit so that the early moves are caught too.
  QObject::connect(progress, &QProgressBar::valueChanged, &page, [&](int value) { shown << value; });
  runTask(page.submit());
  ASSERT_GE(shown.size(), 2) << "the bar moves during the upload, not only at its end";
  EXPECT_EQ(shown.last(), 100);
  // The list may be filled some time after submit has finished, so the check is repeated until
  // exactly one status label exists. Only then is its text read.
  EXPECT_TRUE(eventually([&] { return page.findChildren<QLabel *>(QStringLiteral("submissionStatus")).size() == 1; }));
  EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("submissionStatus"))->text(), QStringLiteral(u"قيد المراجعة"));
}

}  // namespace
