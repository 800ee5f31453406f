#include "support/file_faults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace file_faults {
namespace {

const char *const kChildVariable = "TARNAVELO_WITHOUT_ROOT_FILE_RIGHTS";

// Drops the capabilities that let root write, read and chmod any file, for good.
bool dropRootFileRights() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    const unsigned bit = 1u << (cap % 32);
    data[cap / 32].effective &= ~bit;
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

bool runWithoutRootFileRights() {
  if (geteuid() != 0) return true;
  if (qEnvironmentVariableIsSet(kChildVariable)) {
    EXPECT_TRUE(dropRootFileRights());
    return true;
  }
  const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2")
                   .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
  EXPECT_TRUE(child.waitForFinished(300000));
  const QString output = QString::fromUtf8(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
  return false;
}

ReadOnly::ReadOnly(const QString &path) : path_(path) {
  struct stat info {};
  const QByteArray native = path.toLocal8Bit();
  if (stat(native.constData(), &info) != 0) return;
  mode_ = info.st_mode & 07777;
  chmod(native.constData(), S_ISDIR(info.st_mode) ? 0555 : 0444);
}

ReadOnly::~ReadOnly() {
  if (mode_ != 0) chmod(path_.toLocal8Bit().constData(), mode_);
}

namespace {
const QString kFillerName = QStringLiteral(".filler");
}

SmallDisk::SmallDisk(qint64 bytes) {
  path_ = QDir::temp().filePath(QStringLiteral("tarnavelo-small-disk-") + QUuid::createUuid().toString(QUuid::Id128));
  if (!QDir().mkpath(path_)) {
    skipReason_ = QStringLiteral("cannot make the mount point");
    return;
  }
  const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
  if (::mount("tmpfs", path_.toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
    skipReason_ = QStringLiteral("this machine does not let the tests mount a small file system: ") +
                  QString::fromLocal8Bit(strerror(errno));
    QDir().rmdir(path_);
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  if (mounted_) ::umount2(path_.toLocal8Bit().constData(), MNT_DETACH);
  QDir().rmdir(path_);
}

void SmallDisk::fill() {
  QFile filler(QDir(path_).filePath(kFillerName));
  if (!filler.open(QIODevice::Append | QIODevice::Unbuffered)) return;
  // Large pieces first, then single bytes, so not even a small file's last page is left.
  for (qint64 piece : {qint64(1) << 16, qint64(4096), qint64(1)}) {
    const QByteArray bytes(piece, 'f');
    while (filler.write(bytes) == piece) {}
  }
}

void SmallDisk::makeRoom() { QFile::remove(QDir(path_).filePath(kFillerName)); }

qint64 SmallDisk::freeBytes() const {
  struct statvfs info {};
  if (statvfs(path_.toLocal8Bit().constData(), &info) != 0) return 0;
  return qint64(info.f_bavail) * qint64(info.f_frsize);
}

DiskFull::DiskFull(long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &saved_);
  rlimit limited = saved_;
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limited);
}

DiskFull::~DiskFull() { setrlimit(RLIMIT_FSIZE, &saved_); }

}  // namespace file_faults
