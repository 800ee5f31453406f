// The teacher's coded assignments: the cache of the assignments made on this device (newest
// first, kept per account), and the cloud document of each under its code ("interactive_assignments/{code}")
// with the results students submit beneath it ("results/{id}", one document per result, each
// under its submitter's own account key). Nothing here throws: failures give an empty list,
// nothing, or false, and every outcome a person must hear about is returned.
#pragma once
#include <QCoroTask>
#include <QList>
#include <optional>

#include "assignments/interactive_assignment_data.h"

// What the device cache held when it was read.
struct LocalAssignments {
  QList<InteractiveAssignmentData> assignments;
  // The stored list could not be read: it reads as empty and its text was kept aside.
  bool keptAside = false;
  QString keptAsideNotice() const;
  static QString noticeText();
};

struct CreatedAssignment {
  InteractiveAssignmentData assignment;
  // The cloud holds it under its code; otherwise it lives on this device only.
  bool published = false;
};

class InteractiveAssignmentService {
 public:
  // A finished game's result is its stars out of three.
  static constexpr int gameStars = 3;
  static const QString cacheKey;           // "interactive_assignments_cache_v1"
  static const QString collection;         // "interactive_assignments"
  static const QString resultsCollection;  // "results", beneath each assignment
  // How many fresh codes a creation tries before it gives up on the cloud.
  static constexpr int codeAttempts = 8;

  static QString generateCode();

  // Never fails: a missing, blank or unreadable cache is an empty list; whatever cannot be read
  // is kept aside with the stored text, and one bad record leaves the others in the list.
  static QCoro::Task<QList<InteractiveAssignmentData>> loadLocalAssignments();
  static LocalAssignments readLocal();

  // Makes, caches and publishes a new assignment with ten items. Its code is created only
  // where no assignment holds it yet: a code already taken is never written over, another is
  // drawn instead.
  static QCoro::Task<CreatedAssignment> createAssignment(QString gradeId, AssignmentTaskType taskType,
                                                         QString teacherName, QString title, int unitNumber);

  // Adds one result under the code: first in the cached assignment's results when this device
  // holds it, and in the cloud under the submitter's own key (a guest's anonymous account
  // when nobody is signed in). A dictation's result counts out of the assignment's own item
  // count (the store takes no other total), a game's out of its 3 stars. True when the result
  // reached the cloud or this device's copy.
  static QCoro::Task<bool> recordResult(QString code, AssignmentResultEntry entry);
  // A finished game's result: its stars out of 3, in the student's name ("طالب" when blank).
  static QCoro::Task<bool> recordGameResult(QString code, QString studentName, int stars);

  // From the cache first, else from the cloud (not cached); nothing for an unknown code.
  static QCoro::Task<std::optional<InteractiveAssignmentData>> findByCode(QString code);
  // The cloud's results merged into the cached copy (which is updated), or the cloud record
  // when the device holds none; without the cloud, what findByCode gives.
  static QCoro::Task<std::optional<InteractiveAssignmentData>> refreshByCode(QString code);

  // Cloud results first in cloud order, then those only the device has; one entry per
  // student name and submission time (a later one replaces the value in its first place).
  static QList<AssignmentResultEntry> mergeResults(const QList<AssignmentResultEntry> &cloud,
                                                   const QList<AssignmentResultEntry> &cached);

 private:
  static void saveLocalList(const QList<InteractiveAssignmentData> &assignments);
};
