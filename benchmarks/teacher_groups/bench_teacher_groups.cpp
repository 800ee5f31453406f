// Times the groups ledger at a busy teacher's size (40 groups x 40 students x 120 class dates):
// the first read of the stored text, a change of one group saved (read, merge, encode, write),
// and the push of the 1,600 students' portal summaries in batches to the embedded store.
// Prints one line per figure (milliseconds, the median of the runs).
#include <QCoreApplication>
#include <QCoroTask>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_median.h"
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

QList<TeacherGroup> busyLedger() {
  const char *marks[] = {"present", "present", "late", "absent"};
  QList<TeacherGroup> groups;
  for (int g = 0; g < kGroups; ++g) {
    TeacherGroup group;
    group.id = QStringLiteral("grp_%1").arg(g);
    group.name = QStringLiteral(u"مجموعة %1").arg(g);
    group.scheduleLabel = QStringLiteral(u"السبت والثلاثاء");
    for (int s = 0; s < kStudents; ++s) {
      GroupStudent student;
      student.id = QStringLiteral("st_%1_%2").arg(g).arg(s);
      student.name = QStringLiteral("Student %1 %2").arg(g).arg(s);
      student.parentPhone = QStringLiteral("01012345678");
      for (int d = 0; d < kDates; ++d)
        student.attendanceByDate.insert(QDate(2026, 1, 1).addDays(d * 2).toString(Qt::ISODate),
                                        QString::fromLatin1(marks[(g + s + d) % 4]));
      for (int q = 0; q < 20; ++q)
        student.grades.append(
            {QStringLiteral("Quiz %1").arg(q), double((s + q) % 11), 10, QStringLiteral("2026-03-01T10:00:00.000")});
      group.students.append(student);
    }
    groups.append(group);
  }
  return groups;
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
  return 0;
}
