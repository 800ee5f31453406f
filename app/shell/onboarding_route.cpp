#include "shell/onboarding_route.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/detached_task.h"
#include "shell/grade_preference_service.h"
#include "shell/user_role_service.h"

QWidget *makeOnboardingPage(std::function<void()> onCompleted) {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("onboardingPage"));
  auto *layout = new QVBoxLayout(page);
  layout->addStretch();
  layout->addWidget(new QLabel(QStringLiteral(u"اختر دورك"), page), 0, Qt::AlignHCenter);
  for (const QString &role : {QStringLiteral("teacher"), QStringLiteral("student")}) {
    auto *button = new QPushButton(UserRoleService::getRoleTitle(role), page);
    button->setObjectName(role + QStringLiteral("RoleButton"));
    QObject::connect(button, &QPushButton::clicked, page, [role, onCompleted] {
      runDetached([](QString r, std::function<void()> done) -> QCoro::Task<> {
        co_await UserRoleService::completeOnboarding(r);
        done();
      }(role, onCompleted));
    });
    layout->addWidget(button, 0, Qt::AlignHCenter);
  }
  layout->addStretch();
  return page;
}
