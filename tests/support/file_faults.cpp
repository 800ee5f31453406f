#include "support/file_faults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <linux/capability.h>
#include <sys/stat.h>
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

DiskFull::DiskFull(long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &saved_);
  rlimit limited = saved_;
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limited);
}

DiskFull::~DiskFull() { setrlimit(RLIMIT_FSIZE, &saved_); }

}  // namespace file_faults
