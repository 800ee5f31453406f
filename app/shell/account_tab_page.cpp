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
#include "teacher_accounts/teacher_auth_service.h"
#include "platform/ui/navigator.h"
#include "teacher_accounts/claim_teacher_profile_dialog.h"
#include "teacher_accounts/teacher_avatar_widget.h"
#include "teacher_accounts/teacher_edit_profile_sheet.h"
#include "teacher_accounts/teacher_login_sheet.h"
#include "teacher_accounts/teacher_submissions_page.h"

namespace {
QCoro::Task<> signIn(QPointer<QWidget> context) {
  if (!context) co_return;
  co_await TeacherLoginSheet::show(context);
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
QCoro::Task<> editProfile(QPointer<QWidget> context) {
  const auto profile = TeacherAuthService::currentProfileNotifier().value();
  if (!context || !profile) co_return;
  co_await TeacherEditProfileSheet::show(context, *profile);
}

QCoro::Task<> claimName(QPointer<AccountTabPage> page) {
  if (!page) co_return;
  co_await ClaimTeacherProfileDialog::show(page);
  if (page) page->refreshClaimState();
}

QString claimLine(const std::optional<TeacherAuthService::ClaimState> &claim) {
  if (!claim) return QStringLiteral(u"اربط اسمك في دليل المعلمين بحسابك لتوثيق مذكراتك");
  if (claim->status == QLatin1String("pending")) return QStringLiteral(u"طلبك لاسم «%1» قيد المراجعة").arg(claim->claimedName);
  if (claim->status == QLatin1String("approved")) return QStringLiteral(u"تم اعتماد اسم «%1» لحسابك").arg(claim->claimedName);
  return QStringLiteral(u"طلب ربط «%1»: %2").arg(claim->claimedName, claim->status);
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
  layout->addWidget(new PlaceholderPage(QStringLiteral(u"حسابي وإعداداتي"), this), 1);
  if (!teacherNav) return;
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
  auto *identity = new QWidget;
  auto *identityRow = new QHBoxLayout(identity);
  identityRow->setContentsMargins(0, 0, 0, 0);
  identityRow->addWidget(new TeacherAvatarWidget(profile->photoUrl, 24, false, identity));
  identityRow->addWidget(entry(name, profile->email + QStringLiteral(" • ") +
                                         (profile->isVerified ? QStringLiteral(u"معلم موثق") : QStringLiteral(u"حساب معلم")),
                               {}, {}),
                         1);
  teacherBlock_->addWidget(identity);
  teacherBlock_->addWidget(entry(QStringLiteral(u"تعديل صفحتي وبياناتي"),
                                 QStringLiteral(u"الاسم والصور والتواصل ومواعيد السناتر والنبذة"), QStringLiteral(u"تعديل"),
                                 [self] { runDetached(editProfile(self)); }));
  QPointer<AccountTabPage> page(this);
  auto *claimRow = entry(QStringLiteral(u"ربط وتوثيق صفحتي بالدليل"), claimLine(std::nullopt), QStringLiteral(u"طلب الربط"),
                         [page] { runDetached(claimName(page)); });
  claimRow->setObjectName(QStringLiteral("claimEntry"));
  teacherBlock_->addWidget(claimRow);
  teacherBlock_->addWidget(entry(QStringLiteral(u"إرسال مذكرة للمكتبة"), QStringLiteral(u"ارفع مذكراتك بصيغة PDF وتابع حالة مراجعتها"),
                                 QStringLiteral(u"فتح"), [] {
                                   if (Navigator::root()) Navigator::root()->push(new TeacherSubmissionsPage);
                                 }));
  refreshClaimState();
  teacherBlock_->addWidget(entry(QStringLiteral(u"تسجيل الخروج من حساب المعلم"), {}, QStringLiteral(u"خروج"),
                                 [self] { runDetached(confirmSignOut(self)); }, QStringLiteral("#EA580C")));
}

void AccountTabPage::refreshClaimState() {
  runDetached([](QPointer<AccountTabPage> page) -> QCoro::Task<> {
    const auto claim = co_await TeacherAuthService::myClaim();
    if (!page) co_return;
    QWidget *row = page->findChild<QWidget *>(QStringLiteral("claimEntry"));
    if (!row) co_return;
    const auto labels = row->findChildren<QLabel *>();
    if (labels.size() >= 2) labels[1]->setText(claimLine(claim));
  }(QPointer<AccountTabPage>(this)));
}
