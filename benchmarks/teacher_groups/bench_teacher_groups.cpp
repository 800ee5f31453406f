// Times the groups ledger at a busy teacher's size (40 groups x 40 students x 120 class dates):
// the first read of the stored text, a change of one group saved (read, merge, encode, write),
// and the push of the 1,600 students' portal summaries in batches to the embedded store. Then
// the push again at 10, 40 and 160 groups of 40 (400, 1,600 and 6,400 summaries), each in a
// process of its own: the cost per summary and the most memory the process held.
// Prints one line per figure (milliseconds, the median of the runs).
#include <QCoreApplication>
#include <QCoroTask>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_median.h"
#include "bench_memory.h"
#include "busy_ledger.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "shell/app_access_rules.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {
constexpr int kGroups = 40, kStudents = 40, kDates = 120, kRuns = 9;

template <typename T>
T await(QCoro::Task<T> &&task) {
  return QCoro::waitFor(std::move(task));
}

void report(const char *name, double ms) { std::printf("%-70s %8.3f ms\n", name, ms); }
double msSince(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

QList<TeacherGroup> busyLedger() { return ::busyLedger({kGroups, kStudents, kDates, 20}); }

// The push of every summary of a ledger of `groups` groups of 40, as a save starts it.
void measurePush(int groups) {
  // The app holds the ledger it read, not the one it was made from: after the save, a new start
  // of the service lets the made one go and reads the stored text.
  await(TeacherGroupsService::saveGroups(::busyLedger({groups, kStudents, kDates, 20})));
  TeacherGroupsService::resetForTesting();
  const QList<TeacherGroup> stored = await(TeacherGroupsService::loadGroups());
  const CloudUser user =
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("bench@school.eg"), QStringLiteral("secret1")));
  const double wholePeak = peakResidentMb();
  forgetPeak();
  QList<double> perSummary;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer timer;
    timer.start();
    const int written = await(TeacherGroupsService::syncStudentsToTeacherApp(stored));
    perSummary << msSince(timer) / written;
  }
  std::printf(
      "push at %3d groups (%5d summaries): %6.3f ms a summary, %5.0f MB resident at most while it ran "
      "(%5.0f MB with the ledger's write and read before it)\n",
      groups, groups * kStudents, median(perSummary), peakResidentMb(), wholePeak);
}
}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());
  PlatformServices services;
  Cloud::installInto(services);
  Platform::install(services);
  installAppAccessRules();
  if (argc == 3 && QByteArray(argv[1]) == "--push-groups") {
    measurePush(QByteArray(argv[2]).toInt());
    Cloud::resetForTesting();
    return 0;
  }

  await(TeacherGroupsService::saveGroups(busyLedger()));
  std::printf("ledger text: %.1f MB\n",
              Preferences::getString(TeacherGroupsService::ledgerKey, QString()).toUtf8().size() / 1e6);

  QList<double> firstReads;
  for (int run = 0; run < kRuns; ++run) {
    TeacherGroupsService::resetForTesting();  // forgets the text it last read or wrote, as a new start does
    QElapsedTimer timer;
    timer.start();
    const QList<TeacherGroup> groups = await(TeacherGroupsService::loadGroups());
    firstReads << msSince(timer);
    if (groups.size() != kGroups) std::printf("read %d groups\n", int(groups.size()));
  }
  report("first read of the stored ledger after a start (40 x 40 x 120)", median(firstReads));

  // The page's path: the ledger loaded once, then a change of one student saved at a time.
  QList<TeacherGroup> groups = await(TeacherGroupsService::loadGroups());
  QList<double> changes;
  for (int run = 0; run <= kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    const TeacherGroup before = groups.at(run % kGroups);
    QList<GroupStudent> students = before.students;
    QMap<QString, QString> marks = students[0].attendanceByDate;
    marks.insert(QStringLiteral("2027-01-%1").arg(run + 1, 2, 10, QLatin1Char('0')), QStringLiteral("absent"));
    students[0] = students[0].copyWith({.attendanceByDate = marks});
    const TeacherGroupsSaveResult saved =
        await(TeacherGroupsService::saveGroupChange(before, before.copyWith({.students = students})));
    const double ms = msSince(timer);
    if (run == 0) {
      report("first change saved after the start (every group encoded)", ms);
    } else {
      changes << ms;
    }
    if (!saved.written) std::printf("a save was not written\n");
    groups = saved.groups;
  }
  report("change one student's attendance and save the whole ledger", median(changes));
  QCoreApplication::processEvents();

  const CloudUser user =
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("bench@school.eg"), QStringLiteral("secret1")));
  QList<double> pushes;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer timer;
    timer.start();
    const int written = await(TeacherGroupsService::syncStudentsToTeacherApp(groups));
    pushes << msSince(timer);
    if (written != kGroups * kStudents) std::printf("pushed %d summaries\n", written);
  }
  report("push of 1,600 portal summaries in batches of 400 (embedded store)", median(pushes));
  Cloud::resetForTesting();

  // The growth runs: 1x, 4x and 16x the summaries, each in a fresh process of this program.
  for (const char *groupCount : {"10", "40", "160"}) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--push-groups"), QString::fromLatin1(groupCount)});
    child.waitForFinished(-1);
  }
  return 0;
}
