// Each area logs in its own category ("tarnavelo.<area>"): failures at warning level, traces at
// debug level, which stays off until the standard QT_LOGGING_RULES turns one area's on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "booking/booking_log.h"
#include "library/library_log.h"
#include "platform/core/core_log.h"
#include "platform/core/log.h"
#include "platform/core/workspace_files.h"
#include "support/log_capture.h"
#include "support/waits.h"

namespace {

constexpr char kChildVariable[] = "TARNAVELO_LOG_CATEGORIES_CHILD";

// The lines "<category>|<level>|<message>" that a child run of this executable printed, one
// message at each level in the booking and the library areas, under the given logging rules.
QStringList childLines(const QString &rules) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}|%{type}|%{message}"));
  // To the error stream even where it is no console (and Qt would write to the system journal).
  env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
  if (rules.isEmpty())
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
  else
    env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=LogCategoriesChild.LogsAtEachLevel")});
  EXPECT_TRUE(child.waitForFinished(kWaitCapMs));
  QStringList lines;
  for (const QString &line : QString::fromUtf8(child.readAllStandardError()).split(QLatin1Char('\n')))
    if (line.endsWith(QLatin1String("|probe"))) lines << line.chopped(6);
  return lines;
}

}  // namespace

// Only in the child run of the test below.
TEST(LogCategoriesChild, LogsAtEachLevel) {
  if (!qEnvironmentVariableIsSet(kChildVariable))
    GTEST_SKIP() << "run by LogCategories.DebugIsOffUntilTheRulesTurnOneAreaOn";
  qCDebug(lcBooking) << "probe";
  qCInfo(lcBooking) << "probe";
  qCWarning(lcBooking) << "probe";
  qCDebug(lcLibrary) << "probe";
  qCWarning(lcLibrary) << "probe";
}

TEST(LogCategories, DebugIsOffUntilTheRulesTurnOneAreaOn) {
  const struct {
    const char *rules;
    QStringList shown;
  } cases[] = {
      {"",
       {QStringLiteral("tarnavelo.booking|info"), QStringLiteral("tarnavelo.booking|warning"),
        QStringLiteral("tarnavelo.library|warning")}},
      {"tarnavelo.booking.debug=true",
       {QStringLiteral("tarnavelo.booking|debug"), QStringLiteral("tarnavelo.booking|info"),
        QStringLiteral("tarnavelo.booking|warning"), QStringLiteral("tarnavelo.library|warning")}},
      {"tarnavelo.*=false", {}},
  };
  for (const auto &c : cases) EXPECT_EQ(childLines(QString::fromLatin1(c.rules)), c.shown) << c.rules;
}

// A failure is one warning line in its area's category, "<service>.<operation> error: <why>";
// the tests' sink takes the app's categories only and leaves Qt's own messages alone.
TEST(LogCategories, AFailureIsAWarningInItsAreasCategory) {
  QStringList sunk;
  logging::setSinkForTesting([&](const QString &line) { sunk << line; });
  {
    const LogCapture outside;  // stacked over the sink: sees every message first
    EXPECT_FALSE(WorkspaceFiles::open(QStringLiteral("outside-the-workspace.pdf")));
    const QList<LoggedMessage> core = outside.in(QStringLiteral("tarnavelo.platform.core"));
    ASSERT_EQ(core.size(), 1);
    EXPECT_EQ(core.front().level, QtWarningMsg);
    EXPECT_EQ(core.front().text, QStringLiteral("WorkspaceFiles.open error: no file at outside-the-workspace.pdf"));
  }
  EXPECT_FALSE(WorkspaceFiles::open(QStringLiteral("outside-the-workspace.pdf")));
  qWarning("a message of no category of the app's");
  logging::setSinkForTesting(nullptr);
  EXPECT_EQ(sunk, QStringList{QStringLiteral("WorkspaceFiles.open error: no file at outside-the-workspace.pdf")});
}
