// Times the teacher's groups page over a ledger of 200 students a group, at 12, 50 and 200
// groups (2,400, 10,000 and 40,000 students), and at 50 groups once more with one student named
// by 5 MB of text: the page opened the first time (the ledger read from its stored text) and
// again, a search typed one letter at a time, and the whole group marked present (the change
// drawn and saved), then the fee ledger opened over all groups. Every figure is the median of the runs, in
// milliseconds, each ending with the page drawn. Each size runs in a process of its own, so every first open starts
// cold.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>

#include "bench_median.h"
#include "busy_ledger.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/ui/app_theme.h"
#include "shell/app_access_rules.h"
#include "teacher_groups/teacher_groups_service.h"
#include "teacher_groups_screens/teacher_groups_page.h"
#include "teacher_groups_screens/teacher_groups_page_state.h"
#include "timetable_screens/fee_ledger_page.h"
#include "timetable_screens/fee_ledger_page_state.h"

namespace {
constexpr int kStudents = 200, kRuns = 5;

double msSince(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }
void report(const QString &name, double ms) { std::printf("%-72s %9.2f ms\n", qPrintable(name), ms); }

// Runs what the event loop holds, then draws the window as the screen would.
void drawn(QWidget &window) {
  QCoreApplication::processEvents();
  window.repaint();
  QCoreApplication::processEvents();
}

TeacherGroupsPage *openPage(QWidget &window) {
  auto *page = new TeacherGroupsPage({}, &window);
  window.layout()->addWidget(page);
  while (page->state()->isLoading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  drawn(window);
  return page;
}

void type(QWidget *field, const QString &letters, QList<double> &perKey, QWidget &window) {
  for (const QChar letter : letters) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
    QCoreApplication::sendEvent(field, &press);
    drawn(window);
    perKey << msSince(timer);
  }
}

void measure(int groups, bool longName) {
  QList<TeacherGroup> ledger = busyLedger({.groups = groups, .students = kStudents, .dates = 40, .grades = 10});
  if (longName) ledger[0].students[7].name = QString(5 * 1024 * 1024, QLatin1Char('x'));
  QCoro::waitFor(TeacherGroupsService::saveGroups(ledger));
  const QString size = QStringLiteral("%1 groups x %2%3").arg(groups).arg(kStudents).arg(longName ? ", 5 MB name" : "");

  QWidget window;
  window.setLayoutDirection(Qt::RightToLeft);
  window.resize(1280, 800);
  new QVBoxLayout(&window);
  window.show();

  QList<double> first, again;
  for (int run = 0; run < kRuns; ++run) {
    TeacherGroupsService::resetForTesting();  // forgets the ledger it last read, as a new start does
    QElapsedTimer timer;
    timer.start();
    delete openPage(window);
    first << msSince(timer);
    timer.start();
    TeacherGroupsPage *page = openPage(window);
    again << msSince(timer);
    delete page;
  }
  report(QStringLiteral("open the page, first time after a start (%1)").arg(size), median(first));
  report(QStringLiteral("open the page again (%1)").arg(size), median(again));

  TeacherGroupsPage *page = openPage(window);
  auto *field = page->findChild<QLineEdit *>(QStringLiteral("studentSearchField"));
  QList<double> keys;
  for (int run = 0; run < kRuns; ++run) {
    type(field, QStringLiteral("student 0 1"), keys, window);
    field->clear();
    drawn(window);
  }
  report(QStringLiteral("search, one letter typed and drawn (%1)").arg(size), median(keys));
  std::sort(keys.begin(), keys.end());
  report(QStringLiteral("search, slowest letter (%1)").arg(size), keys.last());

  QList<double> shown, saved;
  for (int run = 0; run < kRuns; ++run) {
    // A new day each run, so every run changes all 200 marks.
    const QDate day = QDate(2027, 1, 1).addDays(run);
    page->state()->setSelectedDate(day);
    drawn(window);
    QElapsedTimer timer;
    timer.start();
    page->markAllPresentForDate();
    window.repaint();
    shown << msSince(timer);
    const QString key = day.toString(Qt::ISODate);
    while (TeacherGroupsService::readLedger().groups.at(0).students.last().attendanceByDate.value(key) !=
           QStringLiteral("present"))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    saved << msSince(timer);
    drawn(window);
  }
  report(QStringLiteral("mark all 200 present, drawn (%1)").arg(size), median(shown));
  report(QStringLiteral("mark all 200 present, drawn and saved (%1)").arg(size), median(saved));
  delete page;

  // The fee ledger over all groups, every student listed, the ledger already read.
  QList<double> fees;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    auto *ledgerPage = new TeacherFinanceLedgerPage({}, &window);
    window.layout()->addWidget(ledgerPage);
    while (ledgerPage->state()->isLoading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    drawn(window);
    fees << msSince(timer);
    delete ledgerPage;
  }
  report(QStringLiteral("open the fee ledger, all groups listed (%1)").arg(size), median(fees));
}
}  // namespace

int main(int argc, char **argv) {
  const QStringList args = [&] {
    QStringList list;
    for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
  }();
  if (args.size() >= 2 && args[0] == QStringLiteral("--groups")) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTemporaryDir root;
    Folders::setRootForTesting(root.path());
    PlatformServices services;
    Cloud::installInto(services);
    Platform::install(services);
    installAppAccessRules();
    AppTheme::apply(app, args.contains(QStringLiteral("--dark")));
    measure(args[1].toInt(), args.contains(QStringLiteral("--long-name")));
    Cloud::resetForTesting();
    return 0;
  }
  // Each size in a fresh process of this program.
  const QList<QStringList> runs{{QStringLiteral("--groups"), QStringLiteral("12")},
                                {QStringLiteral("--groups"), QStringLiteral("50")},
                                {QStringLiteral("--groups"), QStringLiteral("200")},
                                {QStringLiteral("--groups"), QStringLiteral("50"), QStringLiteral("--long-name")}};
  for (const QStringList &run : runs) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QString::fromLocal8Bit(argv[0]), run);
    child.waitForFinished(-1);
    if (child.exitCode() != 0) std::printf("the run %s failed\n", qPrintable(run.join(QLatin1Char(' '))));
  }
  return 0;
}
