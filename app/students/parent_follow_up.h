// The data side of the parent hub: the list of linked children on this device, the snapshot
// of each child read from its teacher's profile and portal documents, and the comparison
// with what this device saw last time, which marks a new absence or a new grade.
#pragma once
#include <QCoroTask>
#include <QList>
#include <functional>
#include <optional>

#include "platform/cloud/snapshot.h"

#include "students/linked_child.h"

class ParentFollowUp {
 public:
  // Where the parent's actions are counted ("child_linked", "whatsapp_teacher", "pdf_exported",
  // "absence_alert_triggered", "grade_alert_triggered"); the shell installs its usage counter.
  static void setActionRecorder(std::function<void(const QString &action)> recorder);
  static void recordAction(const QString &action);

  // The stored list (one unreadable entry skipped, an unreadable list kept aside), else the
  // child last opened in a teacher's academy, which is then saved as the list.
  static QList<LinkedChildRef> loadRefs();
  static void saveRefs(const QList<LinkedChildRef> &refs);
  // The new child first, then the others without its duplicate (slug in any case, same code);
  // saved, and remembered as the academy's last child.
  static QList<LinkedChildRef> link(const LinkedChildRef &child, const QList<LinkedChildRef> &refs);
  static QList<LinkedChildRef> remove(const LinkedChildRef &child, const QList<LinkedChildRef> &refs);

  // Never fails: a failure is the snapshot's error text.
  static QCoro::Task<ChildPortalSnapshot> fetchChildSnapshot(LinkedChildRef child);
  // "تنبيه غياب جديد", "درجة جديدة" or empty; stores the portal's state for the next load.
  static QString checkAndNotifyChanges(const Json &portal, const QString &studentCode, const QString &teacherDocId);

  // The teacher a slug leads to: the account that claimed it, else the one profile that holds
  // it, else the teacher whose document id it is; none when nobody (the parent hub and the
  // academy portal find teachers the same way).
  static QCoro::Task<std::optional<DocumentSnapshot>> findTeacher(QString slug);
  // A typed or pasted slug or a teacher's web-app link as a slug (possibly empty).
  static QString extractSlug(const QString &typed);
  // Read as a pasted code (student_portal_code.h): upper case, no spaces, "ST-" in front, a full
  // code's secret in its one form; empty stays empty.
  static QString normalizeStudentCode(const QString &typed);
  // Six hexadecimal digits after an optional "#", else the brand navy.
  static QColor parseHexColor(const QString &text);
  // Digits only; a national mobile number (11 digits from "01") gets the country code 2.
  static QString cleanPhoneForWa(const QString &phone);
};
