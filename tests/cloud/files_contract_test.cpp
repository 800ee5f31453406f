/*
 * Checks, through the one files() interface, that a stored object can be written, read back,
 * replaced and removed, and that refused or interrupted uploads report the expected error code. A
 * test starts an upload, awaits its result, then looks at the store through download() or
 * downloadUrl(), so the bytes are compared as a reader would get them. Failures are compared as
 * code strings, which keeps the expectations the same for each backend the suite runs on.
 */
#include <QFile>
#include <QUrl>

#include "cloud_contract.h"
#include "platform/core/folders.h"

class FilesContract : public CloudContract {
 protected:
  // Reads a stored object back through its download URL (a local file or a web address).
  QByteArray download(const QString &path) {
    const QUrl url(await(files().downloadUrl(path)));
    if (!url.isLocalFile()) {
      HttpRequestOptions options;
      options.maxBytes = 64 * 1024 * 1024;
      const HttpResponse response = runTask(HttpClient::get(url, options));
      EXPECT_TRUE(response.ok()) << response.status;
      return response.body;
    }
    QFile file(url.toLocalFile());
    // A file that cannot be opened reads as no bytes, so a comparison with non-empty content
    // fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};
ON_EVERY_CLOUD_BACKEND(FilesContract);

TEST_P(FilesContract, BytesAndFilesRoundTripWithProgress) {
  // The leading JPEG bytes matter because the embedded store refuses content that does not match
  // its declared type. The size, 3145745 bytes, is odd, so it does not divide into equal
  // even-sized pieces.
  const QByteArray bytes = QByteArray("\xFF\xD8\xFF\xE0").leftJustified(3 * 1024 * 1024 + 17, 'q');
  UploadTask task = files().putBytes("teachers/u1/avatar/1.jpg", bytes, "image/jpeg");
  std::vector<std::pair<qint64, qint64>> progress;
  QObject context;
  task.onProgress(&context, [&](qint64 sent, qint64 total) { progress.emplace_back(sent, total); });
  await(task.result(10000));
  ASSERT_GE(progress.size(), 2u);
  // Pairs sort by bytes sent first, so a sorted list means the count never went backwards, and the
  // last report must be the full size.
  EXPECT_EQ(progress.back(), std::make_pair(qint64(bytes.size()), qint64(bytes.size())));
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(task.state().phase(), UploadState::Phase::succeeded);
  EXPECT_EQ(download("teachers/u1/avatar/1.jpg"), bytes);

  const QString local = Folders::ensure(Folders::temp()) + QStringLiteral("/note.pdf");
  QFile source(local);
  ASSERT_TRUE(source.open(QIODevice::WriteOnly));
  source.write("%PDF-1.4 small");
  // Closing flushes the buffered text to disk before putFile reads the file by its path.
  source.close();
  await(files().putFile("pending_submissions/sub_1_note.pdf", local, "application/pdf").result());
  EXPECT_EQ(download("pending_submissions/sub_1_note.pdf"), QByteArray("%PDF-1.4 small"));
  // Writing again replaces the object.
  await(files().putBytes("pending_submissions/sub_1_note.pdf", "%PDF-1.4 v2", "application/pdf").result());
  // The second content is 11 bytes against 14 before, so overwriting in place without truncating
  // would leave "all" at the end.
  EXPECT_EQ(download("pending_submissions/sub_1_note.pdf"), QByteArray("%PDF-1.4 v2"));
  await(files().putBytes("empty.bin", QByteArray(), "application/octet-stream").result());
  EXPECT_EQ(download("empty.bin"), QByteArray());

  await(files().remove("teachers/u1/avatar/1.jpg"));
  EXPECT_EQ(failureCode(files().downloadUrl("teachers/u1/avatar/1.jpg")), QStringLiteral("object-not-found"));
  EXPECT_EQ(failureCode(files().remove("teachers/u1/avatar/1.jpg")), QStringLiteral("object-not-found"));
  EXPECT_EQ(failureCode(files().putFile("x/y.pdf", local + QStringLiteral(".missing"), "application/pdf").result()),
            QStringLiteral("invalid-argument"));
}

// A download URL names the object it was given for; an address of anything else names none.
TEST_P(FilesContract, ADownloadUrlNamesItsObjectAndNoOtherAddressDoes) {
  // The space in the name has to survive the trip into a URL and back.
  const QString path = QStringLiteral("teachers/u1/covers/12_front page.png");
  await(files().putBytes(path, QByteArray("\x89PNG\r\n\x1a\n").leftJustified(64, 'p'), "image/png").result());
  const QString url = await(files().downloadUrl(path));
  EXPECT_EQ(files().objectPathOf(url), path) << url.toStdString();
  const QString others[] = {
      QString(),
      QStringLiteral("data:image/jpeg;base64,/9j/4AAQ"),
      QStringLiteral("https://pictures.example.com/v0/b/bucket/o/teachers%2Fu1%2Fcovers%2F12_front.png?alt=media"),
      QUrl::fromLocalFile(Folders::ensure(Folders::temp()) + QStringLiteral("/teachers/u1/covers/12.png")).toString(),
      QStringLiteral("gradient_2"),
  };
  // The web address has the shape of a storage download link and the file address ends in a
  // plausible object path, so matching on shape alone would wrongly accept them.
  for (const QString &other : others) EXPECT_FALSE(files().objectPathOf(other)) << other.toStdString();
}

TEST_P(FilesContract, ACanceledUploadStoresNothing) {
  UploadTask task = files().putBytes("big/one.bin", QByteArray(8 * 1024 * 1024, 'x'), "application/octet-stream");
  QObject context;
  task.onProgress(&context, [&](qint64, qint64) { task.cancel(); });
  auto outcome = runTask(capture(task.result()));
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->code(), QStringLiteral("canceled"));
  EXPECT_EQ(task.state().phase(), UploadState::Phase::canceled);
  // Cancelling at the first report must take hold before the last byte, so the object has to be
  // large enough not to finish in one step.
  EXPECT_LT(task.state().bytesSent(), task.state().totalBytes());
  EXPECT_EQ(failureCode(files().downloadUrl("big/one.bin")), QStringLiteral("object-not-found"));
}

TEST_P(FilesContract, AnAwaitThatRunsOutOfTimeFailsWithTimeout) {
  UploadTask task = files().putBytes("big/slow.bin", QByteArray(64 * 1024 * 1024, 'x'), "application/octet-stream");
  auto outcome = runTask(capture(task.result(1)));
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->code(), QStringLiteral("timeout"));
  // Running out of time ends only the wait, not the upload; the task must still be cancelled, and
  // a second await then reports that outcome.
  task.cancel();
  EXPECT_EQ(failureCode(task.result()), QStringLiteral("canceled"));
}

TEST_P(FilesContract, PathsThatCouldLeaveTheStoreAreRefused) {
  const std::vector<QString> bad = {
      "../outside.txt", "a/../../outside.txt", "/etc/passwd", "a//b", "", "a/", "a\\..\\b", "C:/x", "a/./b"};
  for (const QString &path : bad) {
    // For reads and removals too the code must be invalid-argument; object-not-found would mean
    // the path had been accepted and looked up.
    EXPECT_EQ(failureCode(files().putBytes(path, "x", "text/plain").result()), QStringLiteral("invalid-argument"))
        << path.toStdString();
    EXPECT_EQ(failureCode(files().downloadUrl(path)), QStringLiteral("invalid-argument")) << path.toStdString();
    EXPECT_EQ(failureCode(files().remove(path)), QStringLiteral("invalid-argument")) << path.toStdString();
  }
  // Both "../outside.txt" and "a/../../outside.txt" resolve to outside.txt one level above their
  // starting folder.
  EXPECT_FALSE(QFile::exists(Folders::appData() + QStringLiteral("/outside.txt")));
}
