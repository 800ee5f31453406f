// The teacher's groups page as the shell opens it, and the companion pages it asks for (the fee
// ledger, the weekly schedule with the student cards, the parents' message centre).
#include "shell/screen_openers.h"
#include "teacher_groups_screens/teacher_groups_page.h"
#include "timetable_screens/fee_ledger_page.h"
#include "timetable_screens/parent_message_centre_page.h"
#include "timetable_screens/teacher_schedule_and_cards_page.h"

namespace {

QWidget *companionScreen(const GroupCompanionRequest &request) {
  switch (request.screen) {
    case GroupCompanionScreen::financeLedger:
      return new TeacherFinanceLedgerPage(request.groupId);
    case GroupCompanionScreen::scheduleAndCards:
      return new TeacherScheduleAndCardsPage({request.initialTab, request.scheduleMode, request.groupId});
    case GroupCompanionScreen::communicationHub:
      return new TeacherCommunicationHubPage(request.groupId);
  }
  return nullptr;
}

}  // namespace

QWidget *ShellScreenOpeners::groupCompanionPage(const GroupCompanionRequest &request) {
  return companionScreen(request);
}

QWidget *ShellScreenOpeners::teacherGroupsTab() {
  TeacherGroupsPageInputs inputs;
  inputs.companionScreens = companionScreen;
  return new TeacherGroupsPage(std::move(inputs));
}
