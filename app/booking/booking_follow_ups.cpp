/*
 * Puts the student of an approved booking into a teacher's group and builds the WhatsApp texts
 * sent around a booking. enrolApproved runs enrol twice: first on a copy of the ledger, to learn
 * whether the student is already there, then inside modifyLedger on the stored groups. enrol works
 * only on the list it is given and touches no storage, which is what makes the trial run possible.
 * The message functions only return text; openForBooking takes a finished text and opens a chat or
 * the share screen.
 */
#include "booking/booking_follow_ups.h"

#include <memory>

#include "booking/booking_request.h"
#include "platform/core/clock.h"
#include "students/student_portal_code.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "teacher_groups/group_student_codes.h"
#include "teacher_groups/student_portal_link.h"
#include "teacher_groups/teacher_groups_service.h"

namespace booking_follow_ups {

namespace {

// With both slots empty the result is empty too, and a new group then starts without a schedule
// label.
QString slotOf(const BookingRequest &booking) {
  const QString confirmed = booking.confirmedSlot;
  return confirmed.isEmpty() ? booking.preferredSlot : confirmed;
}

// The code's short part names a student and its secret tells two students apart: another
// student of the group may hold the same short code (the teacher gave it, or the treasury drew
// it without seeing the teacher's groups) and is not the one enrolled. Without a secret on
// either side the short codes decide.
bool isSameStudent(const GroupStudent &held, const GroupStudent &enrolled) {
  const QString a = student_portal_code::normalize(held.fullStudentCode());
  const QString b = student_portal_code::normalize(enrolled.fullStudentCode());
  // Different short parts settle the matter here, so the secrets are compared only between codes
  // whose short parts agree.
  if (student_portal_code::shortCode(a) != student_portal_code::shortCode(b)) return false;
  return !student_portal_code::isFull(a) || !student_portal_code::isFull(b) || a == b;
}
}  // namespace

QString suggestedGroupName(const BookingRequest &booking) {
  const QString grade = booking.grade;
  return grade.isEmpty() ? QStringLiteral(u"مجموعة الحجوزات الجديدة") : QStringLiteral(u"مجموعة ") + grade;
}

// The list comes by value, so the caller's copy stays as it was. Every path fills result.groups,
// and alreadyIn is set only when the student was found. The times are parameters, so the caller
// decides the ids and the trial run can pass 0.
Enrolment enrol(QList<TeacherGroup> groups, const BookingRequest &booking, const QString &code, const QString &choice,
                const QString &newGroupName, qint64 studentMs, qint64 groupMs) {
  GroupStudent student;
  // A studentMs of 1700000000000 gives "st_1700000000000". The trial run's "st_0" is never saved:
  // its list is either unchanged or thrown away.
  student.id = QStringLiteral("st_") + QString::number(studentMs);
  const QString name = booking.studentName;
  student.name = name.isEmpty() ? QStringLiteral(u"طالب جديد") : name;
  student.parentPhone = booking.phone;
  // Set for each enrolled student without looking at the booking, so call this only for a booking
  // that is already approved.
  student.feeStatus = QStringLiteral("paid");
  // The official code: its short part names the student, its secret opens the same portal
  // summary the booking's code opens.
  student = group_student_codes::withTypedCode(student, code);

  Enrolment result;
  // The iterator points into groups itself, so the append further down changes the very list that
  // is returned. The prepend in the next branch invalidates it, and that branch must not use it
  // afterwards.
  const auto chosen = std::find_if(groups.begin(), groups.end(), [&](const TeacherGroup &g) { return g.id == choice; });
  // A group removed since the choice was made also ends up here: the student gets a new group
  // instead of an error, under the default name when newGroupName is blank.
  if (choice == newGroupChoice || chosen == groups.end()) {
    TeacherGroup group;
    group.id = QStringLiteral("grp_") + QString::number(groupMs);
    group.name = newGroupName.trimmed().isEmpty() ? QStringLiteral(u"مجموعة جديدة") : newGroupName.trimmed();
    group.gradeLabel = booking.grade;
    group.scheduleLabel = slotOf(booking);
    group.gradeId = QString();
    group.currentUnitNumber = 1;
    group.currentLessonNumber = 1;
    // A fixed starting fee; the booking's total is not carried over.
    group.monthlyFee = 200;
    group.students = {student};
    groups.prepend(group);
    result.groups = groups;
    return result;
  }
  // Only the chosen group is searched, so a student who is in another group of the teacher is
  // still added here.
  for (const GroupStudent &held : chosen->students) {
    if (isSameStudent(held, student)) {
      result.alreadyIn = chosen->name;
      result.groups = groups;
      return result;
    }
  }
  chosen->students.append(student);
  result.groups = groups;
  return result;
}

namespace {
// The change to the stored ledger, made outside the coroutine so that its frame holds no
// closure type.
std::function<QList<TeacherGroup>(QList<TeacherGroup>)> enrolChange(const std::shared_ptr<Enrolment> &result,
                                                                    const BookingRequest &booking, const QString &code,
                                                                    const QString &choice,
                                                                    const QString &newGroupName) {
  // Read once, when the change is built, so running the change again would give the same ids. Both
  // readings may be the same millisecond; the "st_" and "grp_" prefixes still keep the ids apart.
  const qint64 studentMs = Clock::nowMs();
  const qint64 groupMs = Clock::nowMs();
  // Captures by value: the change owns its copies of the booking and the texts, and shares the
  // result with the coroutine that reads it afterwards.
  return [=](QList<TeacherGroup> groups) {
    *result = enrol(std::move(groups), booking, code, choice, newGroupName, studentMs, groupMs);
    return result->groups;
  };
}
}  // namespace

// The parameters are taken by value because the coroutine may resume after the caller's own
// objects are gone.
QCoro::Task<Enrolment> enrolApproved(BookingRequest booking, QString code, QString choice, QString newGroupName) {
  // A student already in the chosen group changes nothing, so nothing is written.
  Enrolment found = enrol(TeacherGroupsService::readLedger().groups, booking, code, choice, newGroupName, 0, 0);
  if (!found.alreadyIn.isEmpty()) co_return found;
  // Applied to the stored ledger in one turn, so a change another writer made meanwhile stays.
  auto result = std::make_shared<Enrolment>();
  // This second run decides the outcome. If another writer added the student since the trial run,
  // enrol returns the groups unchanged and the result carries alreadyIn.
  co_await TeacherGroupsService::modifyLedger(enrolChange(result, booking, code, choice, newGroupName));
  co_return *result;
}

QString codeMessage(const BookingRequest &booking, const QString &teacherName, const QString &code,
                    const QString &teacherSlug) {
  const QString teacher = teacherName.trimmed().isEmpty() ? QStringLiteral(u"المعلم") : teacherName.trimmed();
  const QString base = student_portal_link::webBase();
  // With the slug "math" and the code "ST-1234", the link is the web base followed by
  // "/t/math?sc=ST-1234". The code also stands on its own line of the message, for typing by hand.
  const QString link = base + QStringLiteral("/t/") + teacherSlug + QStringLiteral("?sc=") + code;
  return QStringLiteral(u"أهلاً بك يا ") + booking.studentName + QStringLiteral("!\n") +
         QStringLiteral(u"تم تفعيل اشتراكك مع ") + teacher + QStringLiteral(u" بنجاح.\n") +
         QStringLiteral(u"كود الدخول الخاص بك لتطبيق المعلم: ") + code + QLatin1Char('\n') +
         QStringLiteral(u"افتح رابط تطبيق المعلم المباشر وثبّته على هاتفك:\n") + link;
}

QString paymentReminder(const BookingRequest &booking, const QString &teacherName) {
  const QString teacher = teacherName.trimmed().isEmpty() ? QStringLiteral(u"المعلم") : teacherName.trimmed();
  const int total = booking.totalEgp;
  QString third;
  // A total of 350 gives the sentence with the booking page's link and the amount; 0 gives the one
  // that asks for payment without either.
  if (total >= 1) {
    third = QStringLiteral(u"يرجى الدخول إلى شريط «حجوزاتي» في منصة Tarnavelo (أو رابط ") +
            student_portal_link::webBase() + QStringLiteral("/book") + QStringLiteral(u") لإتمام تحويل مبلغ (") +
            QString::number(total) + QStringLiteral(u" ج.م) لحساب المنصة واستلام كود الدخول (ST-xxxx) تلقائياً.");
  } else {
    third = QStringLiteral(
        u"يرجى الدخول إلى شريط «حجوزاتي» في منصة Tarnavelo لإتمام الدفع للمنصة واستلام كود الدخول (ST-xxxx).");
  }
  return QStringLiteral(u"أهلاً بك يا ") + booking.studentName + QStringLiteral("!\n") + QStringLiteral(u"تمت موافقة ") +
         teacher + QStringLiteral(u" على موعد طلب الحجز رقم (") + booking.ref + QStringLiteral(").\n") + third +
         QLatin1Char('\n');
}

QString teacherNotice(const QString &ref, const QString &teacherName, const QString &studentName, const QString &grade,
                      const QString &packageLabel, int totalEgp) {
  // A total of 0 ends the note with the wait for the teacher's approval, and 350 ends it with the
  // amount. The 14% is fixed text, not worked out from the booking, so it does not follow a change
  // of the fee rate.
  const QString last = totalEgp < 1 ? QStringLiteral(u"بانتظار موافقة حضرتك وتأكيد الموعد")
                                    : QStringLiteral(u"الإجمالي شامل خدمة المنصة (14%): ") + QString::number(totalEgp) +
                                          QStringLiteral(u" ج.م");
  return QStringLiteral(u"السلام عليكم، قمت بتسجيل طلب حجز رقم (") + ref + QStringLiteral(u") مع ") + teacherName +
         QStringLiteral(u" عبر منصة Tarnavelo\n") + QStringLiteral(u"اسم الطالب: ") + studentName.trimmed() +
         QLatin1Char('\n') + QStringLiteral(u"الصف: ") + grade + QLatin1Char('\n') + QStringLiteral(u"الباقة: ") +
         packageLabel + QLatin1Char('\n') + last;
}

QString openForBooking(const BookingRequest &booking, const QString &message) {
  const QString phone = booking.phone.trimmed();
  const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::studentNumber(phone);
  if (phone.isEmpty() || !number.refusal.isEmpty()) {
    WhatsAppLaunchHelper::openShareText(message);
    // A missing phone returns empty even if the phone reader had a refusal for it: there is no
    // wrong number to tell the teacher about.
    return phone.isEmpty() ? QString() : number.refusal;
  }
  WhatsAppLaunchHelper::openChat(message, number.digits);
  return {};
}

}  // namespace booking_follow_ups
