// The teacher's groups page as the shell opens it, and the companion pages it asks for (the fee
// ledger, the weekly schedule with the student cards, the parents' message centre); those not
// built yet are titled stand-ins carrying their inputs.
#include <QVariantMap>

#include "shell/screen_openers.h"
#include "shell/screen_stand_in.h"
#include "teacher_groups_screens/teacher_groups_page.h"
#include "timetable_screens/teacher_schedule_and_cards_page.h"

namespace {

QWidget *companionScreen(const GroupCompanionRequest &request) {
  QString title;
  QVariantMap inputs;
  switch (request.screen) {
    case GroupCompanionScreen::financeLedger:
      title = QStringLiteral(u"الخزينة المالية والتحصيل الشهري");
      break;
    case GroupCompanionScreen::scheduleAndCards:
      return new TeacherScheduleAndCardsPage({request.initialTab, request.scheduleMode, request.groupId});
    case GroupCompanionScreen::communicationHub:
      title = QStringLiteral(u"مركز التواصل واتساب");
      break;
  }
  inputs.insert(QStringLiteral("groupId"), request.groupId ? QVariant(*request.groupId) : QVariant());
  return screen_stand_in::page(title, inputs);
}

}  // namespace

QWidget *ShellScreenOpeners::teacherGroupsTab() {
  TeacherGroupsPageInputs inputs;
  inputs.companionScreens = companionScreen;
  return new TeacherGroupsPage(std::move(inputs));
}
