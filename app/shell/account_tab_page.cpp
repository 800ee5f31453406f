#include "shell/account_tab_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/detached_task.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/snack_bar.h"
#include "shell/placeholder_page.h"
#include "shell/screen_stand_in.h"
#include "student_screens/parent_activity_dashboard_page.h"
#include "students/student_auth_service.h"
#include "students/student_login_sheet.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_login_sheet.h"

namespace {
QCoro::Task<> signIn(QPointer<QWidget> context) {
  if (!context) co_return;
  co_await TeacherLoginSheet::show(context);
}

QCoro::Task<> studentSignIn(QPointer<QWidget> context) {
  if (!context) co_return;
  co_await StudentLoginSheet::show(context);
}

QCoro::Task<> confirmStudentSignOut(QPointer<QWidget> context) {
  if (!context) co_return;
  const bool yes = co_await DialogHelper::confirm(context, QStringLiteral(u"تسجيل الخروج"),
                                                  QStringLiteral(u"هل تريد تسجيل خروج الطالب من هذا الجهاز؟"),
                                                  QStringLiteral(u"تسجيل الخروج"));
  if (yes) co_await StudentAuthService::signOut();
}

QCoro::Task<> confirmSignOut(QPointer<QWidget> context) {
  if (!context) co_return;
  const bool yes = co_await DialogHelper::confirm(context, QStringLiteral(u"تسجيل الخروج"),
                                                  QStringLiteral(u"هل تريد تسجيل الخروج من حساب المعلم؟"),
                                                  QStringLiteral(u"تسجيل الخروج"));
  if (!yes) co_return;
  try {
    co_await TeacherAuthService::signOut();
  } catch (const std::exception &) {
    SnackBar::show(QStringLiteral(u"تعذر تسجيل الخروج، حاول مرة أخرى"), SnackBarKind::error);
  }
}
}  // namespace

AccountTabPage::AccountTabPage(bool teacherNav, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountTabPage"));
  auto *layout = new QVBoxLayout(this);
  if (teacherNav) {
    auto *card = new QWidget(this);
    card->setProperty("role", QStringLiteral("card"));
    teacherBlock_ = new QVBoxLayout(card);
    layout->addWidget(card);
  }
  if (!teacherNav) {
    auto *card = new QWidget(this);
    card->setProperty("role", QStringLiteral("card"));
    studentBlock_ = new QVBoxLayout(card);
    layout->addWidget(card);
  }
  layout->addWidget(new PlaceholderPage(QStringLiteral(u"حسابي وإعداداتي"), this), 1);
  if (!teacherNav) {
    rebuildStudentBlock();
    StudentAuthService::currentStudentNotifier().listen(this, [this] { rebuildStudentBlock(); });
    return;
  }
  rebuildTeacherBlock();
  TeacherAuthService::currentProfileNotifier().listen(this, [this] { rebuildTeacherBlock(); });
}

QWidget *AccountTabPage::entry(const QString &title, const QString &subtitle, const QString &button,
                               std::function<void()> action, const QString &titleColor) {
  auto *row = new QWidget;
  auto *h = new QHBoxLayout(row);
  auto *texts = new QVBoxLayout;
  auto *heading = new QLabel(title, row);
  heading->setStyleSheet(QStringLiteral("font-weight: 800;") +
                         (titleColor.isEmpty() ? QString() : QStringLiteral(" color: %1;").arg(titleColor)));
  texts->addWidget(heading);
  if (!subtitle.isEmpty()) {
    auto *line = new QLabel(subtitle, row);
    line->setProperty("role", QStringLiteral("secondaryText"));
    texts->addWidget(line);
  }
  h->addLayout(texts, 1);
  if (action) {
    auto *go = new QPushButton(button, row);
    go->setObjectName(QStringLiteral("accountEntryButton"));
    connect(go, &QPushButton::clicked, row, std::move(action));
    h->addWidget(go);
  }
  return row;
}

void AccountTabPage::rebuildTeacherBlock() {
  while (QLayoutItem *item = teacherBlock_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  QPointer<QWidget> self(this);
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile) {
    teacherBlock_->addWidget(entry(QStringLiteral(u"تسجيل الدخول بحساب معلم"),
                                   QStringLiteral(u"اربط صفحتك وانشر مذكراتك وتابع التفاعلات"), QStringLiteral(u"دخول"),
                                   [self] { runDetached(signIn(self)); }));
    return;
  }
  const QString name = profile->claimedTeacherName.trimmed().isEmpty() ? profile->displayName : profile->claimedTeacherName;
  teacherBlock_->addWidget(entry(name, profile->email + QStringLiteral(" • ") +
                                           (profile->isVerified ? QStringLiteral(u"معلم موثق") : QStringLiteral(u"حساب معلم")),
                                 {}, {}));
  teacherBlock_->addWidget(entry(QStringLiteral(u"تسجيل الخروج من حساب المعلم"), {}, QStringLiteral(u"خروج"),
                                 [self] { runDetached(confirmSignOut(self)); }, QStringLiteral("#EA580C")));
}

void AccountTabPage::rebuildStudentBlock() {
  while (QLayoutItem *item = studentBlock_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  QPointer<QWidget> self(this);
  const auto &student = StudentAuthService::currentStudentNotifier().value();
  if (!student) {
    studentBlock_->addWidget(entry(QStringLiteral(u"تسجيل دخول حساب الطالب"),
                                   QStringLiteral(u"احفظ صفّك وبياناتك على حسابك وتابع من أي جهاز"), QStringLiteral(u"دخول"),
                                   [self] { runDetached(studentSignIn(self)); }));
  } else {
    const QString line = student->isCloudAccount ? student->email : QStringLiteral(u"ملف محلي على هذا الجهاز");
    studentBlock_->addWidget(entry(student->displayName, line + QStringLiteral(" • ") + student->gradeTitle,
                                   student->isCloudAccount ? QStringLiteral(u"تعديل") : QStringLiteral(u"دخول بحساب"),
                                   [self] { runDetached(studentSignIn(self)); }));
    studentBlock_->addWidget(entry(QStringLiteral(u"تسجيل خروج الطالب"), {}, QStringLiteral(u"خروج"),
                                   [self] { runDetached(confirmStudentSignOut(self)); }));
  }
  studentBlock_->addWidget(entry(QStringLiteral(u"نشاط المذاكرة على هذا الهاتف"),
                                 QStringLiteral(u"الصفحات المقروءة والمذكرات المحمّلة ونتائج الاختبارات"), QStringLiteral(u"عرض"),
                                 [] { screen_stand_in::push(new ParentActivityDashboardPage()); }));
}
