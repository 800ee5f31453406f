// The teacher's groups page as the shell opens it, and the companion pages it asks for (the fee
// ledger, the weekly schedule with the student cards, the parents' message centre), which are
// titled stand-ins carrying their inputs until those screens are built.
#include <QVariantMap>

#include "shell/screen_openers.h"
#include "shell/screen_stand_in.h"
#include "teacher_groups_screens/teacher_groups_page.h"

namespace {

QWidget *companionStandIn(const GroupCompanionRequest &request) {
  QString title;
  QVariantMap inputs;
  switch (request.screen) {
    case GroupCompanionScreen::financeLedger:
      title = QStringLiteral(u"الخزينة المالية والتحصيل الشهري");
      break;
    case GroupCompanionScreen::scheduleAndCards:
      title = QStringLiteral(u"جدول الحصص وكروت QR");
      inputs.insert(QStringLiteral("initialTab"), request.initialTab);
      inputs.insert(QStringLiteral("scheduleMode"), request.scheduleMode);
      break;
    case GroupCompanionScreen::communicationHub:
      title = QStringLiteral(u"مركز التواصل واتساب");
      break;
  }
  inputs.insert(QStringLiteral("groupId"), request.groupId ? QVariant(*request.groupId) : QVariant());
  return screen_stand_in::page(title, inputs);
}

}  // namespace

QWidget *ShellScreenOpeners::groupCompanionPage(const GroupCompanionRequest &request) { return companionStandIn(request); }

QWidget *ShellScreenOpeners::teacherGroupsTab() {
  TeacherGroupsPageInputs inputs;
  inputs.companionScreens = companionStandIn;
  return new TeacherGroupsPage(std::move(inputs));
}
