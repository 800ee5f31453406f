// The app's start-up, in its fixed order: the cloud database's old local cache removed, the
// cloud and the shared services started inside one failure guard (a failure prints
// "Firebase init error: " and start-up goes on), then the theme and sidebar preferences.
#pragma once
#include <QCoroTask>
#include <functional>

struct StartupSteps {
  using Step = std::function<QCoro::Task<>()>;
  Step initCloud;  // may throw; the rest of the guarded block is skipped then
  Step initRole;
  Step initGrade;
  std::function<void()> startTeacherAuth;
  Step initStudentAuth;         // awaited at most 2 s
  QList<Step> backgroundInits;  // started without waiting, in order
  Step initModeration;          // awaited at most 2 s

  static StartupSteps defaults();
};

class StartupSequence {
 public:
  static QCoro::Task<> run(StartupSteps steps = StartupSteps::defaults());

  // Deletes %LOCALAPPDATA%/firestore when it exists; every failure is ignored.
  static void removeCloudDatabaseCache();
  // Reads theme_mode and desktop_sidebar_collapsed into their values and writes later changes back.
  static void bindThemeAndSidebarPreferences();
};
