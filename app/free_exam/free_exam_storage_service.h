// The free builder's work on the device, in the preference store: the active draft (the project
// open in the builder, rewritten after every change) and the teacher's saved projects, each
// account's own (nobody's under the device's keys). Nothing of it goes to the cloud.
//
// One unreadable saved entry never costs the others: the list skips it, counts it, and the next
// write of the list moves its text into a side key instead of dropping it. A value under either
// key that cannot be read at all (another kind of value, a draft with one wrong-typed field) is
// kept aside under "<key>.unreadable" when it is read, so no later save writes over it.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "free_exam/free_exam_project.h"

struct FreeExamDraft {
  std::optional<FreeExamProject> project;
  bool keptAside = false;  // a stored draft could not be read and was kept aside
};

struct FreeExamSavedProjects {
  QList<FreeExamProject> projects;  // newest updatedAtIso first
  int unreadable = 0;               // stored entries that could not be read, kept aside as text
};

class FreeExamStorageService {
 public:
  static const QString draftKey;     // "free_exam_builder_active_draft_v1"
  static const QString savedKey;     // "free_exam_builder_saved_projects_v1"
  static const QString setAsideKey;  // the texts of unreadable saved entries, never read back

  static QCoro::Task<std::optional<FreeExamProject>> loadActiveDraft();
  static QCoro::Task<> saveActiveDraft(FreeExamProject project);
  static QCoro::Task<FreeExamSavedProjects> loadSavedProjects();
  // Stores a copy stamped now, replacing the entry with the same id or going first. Throws
  // std::runtime_error (an Arabic reason) when the store cannot be written.
  static QCoro::Task<> saveOrUpdateProject(FreeExamProject project);
  static QCoro::Task<> deleteSavedProject(QString projectId);

  // The same work without the task wrapper, for callers already on the event loop.
  static std::optional<FreeExamProject> readDraft();
  static FreeExamDraft readDraftKeepingAside();
  static void writeDraft(const FreeExamProject &project);
  static FreeExamSavedProjects readSaved();
  static void writeSaved(const FreeExamProject &project);
  static void removeSaved(const QString &projectId);
};
