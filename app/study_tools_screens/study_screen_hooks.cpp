#include "study_tools_screens/study_screen_hooks.h"

namespace {
StudyScreenHooks &installedStudyHooks() {
  static StudyScreenHooks hooks;
  return hooks;
}
}  // namespace

const StudyScreenHooks &StudyScreenHooks::current() { return installedStudyHooks(); }
void StudyScreenHooks::install(StudyScreenHooks hooks) { installedStudyHooks() = std::move(hooks); }
