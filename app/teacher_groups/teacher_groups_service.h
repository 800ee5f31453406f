// The teacher's groups ledger on the device: one preference entry per account
// ("teacher_groups_ledger_v1", a JSON list of groups) with this one reader and writer. Every save
// also pushes one summary per student to the cloud, where the academy portal and the parent hub
// read it.
//
// Reading keeps what it can: a value of the wrong kind (a fee that is no number) reads as its
// field's default and the text of the group or student holding it is kept aside, never dropped
// by the next save; a stored value that is no ledger at all is kept aside whole. Writing never loses another writer's
// change: the write operations read the stored ledger, apply the caller's change to it and write it within one turn of
// the event loop, so two writers (the groups page, the marketplace, a classroom tool) each keep the other's change.
// saveGroups, which writes a whole list as its caller holds it, is for callers that loaded the ledger in the same turn.
#pragma once
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/core/observable.h"
#include "teacher_groups/student_portal_push_outcome.h"
#include "teacher_groups/teacher_group.h"
#include "teacher_groups/teacher_groups_ledger.h"

class TeacherGroupsService {
 public:
  static const QString ledgerKey;     // "teacher_groups_ledger_v1"
  static const QString keptAsideKey;  // the texts of unreadable groups and students, never read back

  // The ledger's groups; never fails (nothing readable gives an empty list).
  static QCoro::Task<QList<TeacherGroup>> loadGroups();
  // The same with what was kept aside, for a screen that says so.
  static QCoro::Task<TeacherGroupsLedger> loadLedger();
  static TeacherGroupsLedger readLedger();

  // Writes the whole list in the given order (students without a portal secret get one), then
  // starts the portal push without waiting for it. True when the preference file was written.
  static QCoro::Task<bool> saveGroups(QList<TeacherGroup> groups);

  // A screen's change of one group, made on the stored ledger: `before` is the group as the
  // screen last had it (none for a new group), `after` as the screen changed it. What the screen
  // changed replaces the stored value field by field (per student and per class date); what it
  // did not change keeps any other writer's value. A new group goes last; a group another writer
  // removed comes back with the change.
  static QCoro::Task<TeacherGroupsSaveResult> saveGroupChange(std::optional<TeacherGroup> before, TeacherGroup after);
  static QCoro::Task<TeacherGroupsSaveResult> removeGroup(QString groupId);
  // Any change as a function of the stored list, applied and written in one turn.
  static QCoro::Task<TeacherGroupsSaveResult> modifyLedger(
      std::function<QList<TeacherGroup>(QList<TeacherGroup>)> change);

  // The group moved to another lesson; the whole ledger after the change (unchanged and not
  // written when the id is unknown).
  static QCoro::Task<QList<TeacherGroup>> updateGroupLessonProgress(QString groupId, QString gradeId, int unitNumber,
                                                                    int lessonNumber);
  // One more participation point (at most 9999); the changed student, none when the group or the
  // student is unknown (nothing written then).
  static QCoro::Task<std::optional<GroupStudent>> addStudentBonusPoint(QString groupId, QString studentId);

  // "الإثنين" ... "الأحد": the display names, with their hamza.
  static QString arabicWeekdayName(const QDate &date);

  // Writes every student's summary under the signed-in teacher, in batches of at most 400; the
  // number written, 0 when nobody is signed in or there are no students. Throws the cloud's
  // error when a batch cannot be committed (the earlier batches stay written). Pushes run one at
  // a time in the order they were asked for.
  static QCoro::Task<int> syncStudentsToTeacherApp(QList<TeacherGroup> groups);
  // How the last push ended (the pushes that saves start and the direct ones alike).
  static const Observable<StudentPortalPushOutcome> &lastPushOutcome();

  // The parent's WhatsApp report; the link and code lines only when the trimmed link is not empty.
  static QString buildParentWhatsAppReport(const TeacherGroup &group, const GroupStudent &student,
                                           const QString &portalLink, const QString &teacherName);

  static void resetForTesting();
};
