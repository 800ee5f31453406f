// The one writer of whole files, on a real file system that fills up and on files and folders
// that may not be written: the file that was there stays byte for byte, nothing half-written or
// temporary is left, and the result says why.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "platform/core/atomic_file_writer.h"
#include "support/file_faults.h"
#include "support/test_root.h"

namespace {

QByteArray contentsOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything in the folder, hidden files too: a temporary file left behind shows here.
QStringList everythingIn(const QString &folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class AtomicFileWriterTest : public PlatformTest {};

TEST_F(AtomicFileWriterTest, OnAFullDiskTheFileStaysAsItWasUntilThereIsRoom) {
  file_faults::SmallDisk disk(1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  const QString folder = disk.path() + QStringLiteral("/files");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/exam.pdf");
  const QByteArray earlier(50000, 'e');
  ASSERT_TRUE(AtomicFileWriter::writeWhole(path, earlier).ok());
  const QString source = root_->path() + QStringLiteral("/source.pdf");
  ASSERT_TRUE(AtomicFileWriter::writeWhole(source, QByteArray(200000, 's')).ok());

  disk.fill();
  const std::function<FileWriteResult()> attempts[] = {
      [&] { return AtomicFileWriter::writeWhole(path, QByteArray(200000, 'n')); },
      [&] { return AtomicFileWriter::writeWhole(path, "short"); },
      [&] { return AtomicFileWriter::copyWhole(source, path); },
      [&] {
        AtomicFileWriter writer(path);
        FileWriteResult result = writer.open();
        for (int piece = 0; result.ok() && piece < 100; ++piece) result = writer.write(QByteArray(4096, 'p'));
        return result.ok() ? writer.commit() : result;
      },
  };
  for (const auto &attempt : attempts) {
    const FileWriteResult result = attempt();
    EXPECT_EQ(result.failure, FileWriteResult::Failure::diskFull) << result.detail.toStdString();
    EXPECT_EQ(contentsOf(path), earlier);
    EXPECT_EQ(everythingIn(folder), QStringList{QStringLiteral("exam.pdf")});
  }
  EXPECT_EQ(AtomicFileWriter::writeWhole(path, "short").reasonFor(QStringLiteral("exam.pdf")),
            QStringLiteral(u"القرص ممتلئ، فلم يُكتب الملف exam.pdf ولم يُترك منه ملف ناقص"));

  disk.makeRoom();
  ASSERT_TRUE(AtomicFileWriter::copyWhole(source, path).ok());
  EXPECT_EQ(contentsOf(path), QByteArray(200000, 's'));
  EXPECT_EQ(everythingIn(folder), QStringList{QStringLiteral("exam.pdf")});
}

// A file its owner made read-only, or a folder that may not be written: refused, said as such,
// and the file left as it was.
TEST_F(AtomicFileWriterTest, AFileOrFolderThatMayNotBeWrittenIsRefused) {
  if (!file_faults::runWithoutRootFileRights()) return;
  const QString folder = root_->path() + QStringLiteral("/kept");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/notes.txt");
  ASSERT_TRUE(AtomicFileWriter::writeWhole(path, "earlier").ok());
  for (const QString &readOnly : {path, folder}) {
    file_faults::ReadOnly fault(readOnly);
    const FileWriteResult result = AtomicFileWriter::writeWhole(path, "later");
    EXPECT_EQ(result.failure, FileWriteResult::Failure::notWritable) << readOnly.toStdString();
    EXPECT_EQ(result.reasonFor(QStringLiteral("notes.txt")),
              QStringLiteral(u"لا يُسمح بكتابة الملف notes.txt في هذا المجلد"));
    EXPECT_EQ(contentsOf(path), "earlier");
  }
  EXPECT_EQ(everythingIn(folder), QStringList{QStringLiteral("notes.txt")});
  ASSERT_TRUE(AtomicFileWriter::writeWhole(path, "later").ok());
  EXPECT_EQ(contentsOf(path), "later");
}

}  // namespace
