// The three pages the groups page opens beside itself (the fee ledger, the weekly schedule with
// the student cards, the parents' message centre). They belong to another area, so the page
// asks the one who opens it (the shell) to build them; the page pushes what it gets and
// reloads the groups when that screen closes.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

enum class GroupCompanionScreen { financeLedger, scheduleAndCards, communicationHub };

struct GroupCompanionRequest {
  GroupCompanionScreen screen = GroupCompanionScreen::financeLedger;
  // The schedule-and-cards page only: 0 the weekly schedule, 1 the student cards.
  int initialTab = 0;
  // The schedule-and-cards page only: 0 the private groups' schedule, 1 the school timetable.
  int scheduleMode = 0;
  // The group preselected; nothing when the teacher has no groups.
  std::optional<QString> groupId;
};

// Builds the screen for a request; null when there is none to open.
using GroupCompanionScreens = std::function<QWidget *(const GroupCompanionRequest &)>;
