// Times the student cards of a group of 40 on A4 sheets of eight (five sheets, 40 QR codes),
// the same group on card-sized pages, and the two schedule documents. Prints one line per
// figure (milliseconds, the median of the runs); with a folder given, writes each document
// there once, for a look at the pages.
#include <QGuiApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "bench_median.h"
#include "platform/core/config.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "timetable/school_timetable_service.h"
#include "timetable/student_cards_pdf_builder.h"
#include "timetable/weekly_schedule_pdf_builder.h"

namespace {
constexpr int kStudents = 40, kRuns = 9;

template <typename T>
T await(QCoro::Task<T> &&task) {
  return QCoro::waitFor(std::move(task));
}

void report(const char *name, double ms) { std::printf("%-60s %8.3f ms\n", name, ms); }

TeacherGroup groupOf40() {
  TeacherGroup group;
  group.id = QStringLiteral("grp_1");
  group.name = QStringLiteral(u"ثالثة إعدادي (أ)");
  group.gradeLabel = QStringLiteral(u"الصف الثالث الإعدادي");
  group.scheduleLabel = QStringLiteral(u"السبت والثلاثاء 5:00 م");
  for (int s = 0; s < kStudents; ++s) {
    GroupStudent student;
    student.id = QStringLiteral("st_%1").arg(s);
    student.name = QStringLiteral(u"الطالب رقم %1 محمد أحمد").arg(s + 1);
    student.studentCode = QStringLiteral("ST-%1").arg(4000 + s);
    student.portalSecret = QStringLiteral("K7QFM2XD9P");
    group.students.append(student);
  }
  return group;
}

TeacherProfile teacher() {
  TeacherProfile profile;
  profile.uid = QStringLiteral("uid_1");
  profile.appSlug = QStringLiteral("mr-karim");
  profile.schoolName = QStringLiteral(u"مدرسة النيل الرسمية للغات");
  profile.phone = QStringLiteral("01012345678");
  return profile;
}

QList<SchoolTimetableSlot> busyWeek() {
  static const char *const grades[] = {"prep1", "prep2", "prep3", "sec1"};
  QList<SchoolTimetableSlot> week;
  for (int day = 0; day < 5; ++day)
    for (int period = 1; period <= 7; ++period)
      if ((day + period) % 3 != 0) {
        SchoolTimetableSlot slot;
        slot.dayIndex = day;
        slot.period = period;
        slot.classLabel = QStringLiteral("%1/%2").arg(period % 3 + 1).arg(QChar('A' + day));
        slot.gradeId = QString::fromLatin1(grades[(day + period) % 4]);
        week.append(slot);
      }
  return week;
}

double timed(const std::function<QByteArray()> &build, QByteArray *last) {
  QList<double> timings;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    *last = build();
    timings << double(timer.nsecsElapsed()) / 1e6;
  }
  return median(timings);
}

void keep(const QString &folder, const QString &name, const QByteArray &bytes) {
  if (folder.isEmpty()) return;
  QFile file(QDir(folder).filePath(name));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}
}  // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());
  PlatformServices services;
  Platform::install(services);
  Config::setForTesting(Json{{"endpoints", {{"webHost", "https://academy.example.org"}}}});
  await(SharedPdfFonts::load());  // loaded once per process, as in the app

  const TeacherGroup group = groupOf40();
  const TeacherProfile profile = teacher();
  const QString name = QStringLiteral(u"أ. كريم فؤاد");
  QByteArray bytes;
  report("A4 card sheets, 40 students (5 sheets)",
         timed([&] { return await(StudentCardsPdfBuilder::buildGroupCardsPdf(group, profile, name)); }, &bytes));
  keep(folder, QStringLiteral("Student_Cards_A4.pdf"), bytes);
  report("card-sized pages, 40 students",
         timed([&] { return await(StudentCardsPdfBuilder::buildGroupCardsCr80Pdf(group, profile, name)); }, &bytes));
  keep(folder, QStringLiteral("Student_Cards_CR80.pdf"), bytes);
  report("one card", timed(
                         [&] {
                           return await(StudentCardsPdfBuilder::buildSingleCardCr80Pdf(group, 0, profile,
                                                                                       group.students.first(), name));
                         },
                         &bytes));
  keep(folder, QStringLiteral("Student_Card.pdf"), bytes);

  QList<TeacherGroup> groups;
  for (int g = 0; g < 8; ++g) {
    TeacherGroup other = group;
    other.id = QStringLiteral("grp_%1").arg(g);
    other.name = QStringLiteral(u"مجموعة %1").arg(g + 1);
    other.scheduleLabel =
        g == 7 ? QString() : (g % 2 ? QStringLiteral(u"الأحد والأربعاء 6 م") : QStringLiteral(u"السبت والثلاثاء 4 م"));
    groups.append(other);
  }
  report("weekly group schedule, 8 groups",
         timed([&] { return await(WeeklySchedulePdfBuilder::buildSchedulePdf(groups, name)); }, &bytes));
  keep(folder, QStringLiteral("Weekly_Groups_Schedule.pdf"), bytes);
  report("official school timetable, 23 periods",
         timed(
             [&] {
               return await(SchoolTimetableService::buildOfficialEnglishTimetablePdf(
                   busyWeek(), name, QStringLiteral("Nile Language School")));
             },
             &bytes));
  keep(folder, QStringLiteral("Official_School_Timetable.pdf"), bytes);
  return 0;
}
