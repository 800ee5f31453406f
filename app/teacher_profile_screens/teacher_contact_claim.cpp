#include "teacher_profile_screens/teacher_contact_claim.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "community_screens/community_widgets.h"
#include "platform/core/typed_phone.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/snack_bar.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_login_sheet.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_profile_screens/teacher_profile_screens_log.h"

// Named, not anonymous: the form lives in the coroutine frame of requestClaim.
namespace teacher_contact_claim::detail {
struct ClaimForm {
  QString phone;
  QString notes;
};

class ClaimSheet : public QWidget {
 public:
  ClaimSheet(const QString &teacherName, const QString &phone) {
    setLayoutDirection(Qt::RightToLeft);
    QVBoxLayout *column = nullptr;
    QWidget *panel = community_ui::sheetPanel(
        QStringLiteral(u"طلب توثيق واعتماد صفحة ") + TeachersService::formatTeacherName(teacherName), &column);
    (new QVBoxLayout(this))->addWidget(panel);
    layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(community_ui::wrappedText(
        QStringLiteral(
            u"أدخل رقم هاتفك وبيانات إثبات هويتك كمعلم. ستتم مراجعة الطلب من إدارة التطبيق والتحقق من الصفحة والتواصل معك للاعتماد الرسمي."),
        panel, TextRole::body));
    column->addWidget(community_ui::caption(QStringLiteral(u"رقم هاتف / واتساب المعلم للتواصل والتحقق"), panel));
    phone_ = new QLineEdit(phone, panel);
    phone_->setObjectName(QStringLiteral("claimPhone"));
    phone_->setPlaceholderText(QStringLiteral(u"مثال: 01012345678"));
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    column->addWidget(phone_);
    column->addWidget(community_ui::caption(QStringLiteral(u"إثبات الهوية أو ملاحظات للإدارة (اختياري)"), panel));
    notes_ = new QPlainTextEdit(panel);
    notes_->setObjectName(QStringLiteral("claimNotes"));
    notes_->setPlaceholderText(QStringLiteral(u"مثال: رابط صفحتي الرسمية على فيسبوك أو كارت العمل بالسنتر..."));
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 2 + 18);
    column->addWidget(notes_);
    auto *send = community_ui::filledButton(QStringLiteral(u"إرسال طلب التوثيق للإدارة"), panel);
    send->setObjectName(QStringLiteral("sendClaim"));
    column->addWidget(send);
    connect(send, &QPushButton::clicked, this, [this] {
      const QString phoneText = phone_->text().trimmed();
      if (phoneText.isEmpty()) {
        SnackBar::show(QStringLiteral(u"يرجى كتابة رقم الهاتف للتواصل والتحقق"), SnackBarKind::error);
        return;
      }
      if (const QString refusal = typed_phone::read(QStringLiteral(u"رقم الهاتف"), phoneText).refusal;
          !refusal.isEmpty()) {
        SnackBar::show(refusal, SnackBarKind::error);
        return;
      }
      BottomSheet::finish<ClaimForm>(this, ClaimForm{phoneText, notes_->toPlainText().trimmed()});
    });
  }

 private:
  QLineEdit *phone_;
  QPlainTextEdit *notes_;
};

QWidget *claimSheet(const QString &teacherName, const QString &phone) { return new ClaimSheet(teacherName, phone); }
}  // namespace teacher_contact_claim::detail

namespace teacher_contact_claim {
using detail::ClaimForm;
QCoro::Task<bool> requestClaim(QWidget *context, QString teacherName) {
  QPointer<QWidget> guard(context);
  if (!TeacherAuthService::isLoggedIn()) {
    const bool signedIn = co_await TeacherLoginSheet::show(context);
    if (!signedIn || !guard) co_return false;
  }
  QString phone;
  if (const auto profile = TeacherAuthService::currentProfileNotifier().value()) {
    phone = !profile->phone.isEmpty() ? profile->phone : (profile->whatsapp.isNull() ? QString() : profile->whatsapp);
  }
  const auto form = co_await BottomSheet::show<ClaimForm>(context, detail::claimSheet(teacherName, phone));
  if (!form) co_return false;
  try {
    co_await TeacherAuthService::claimTeacherProfile(form->notes, teacherName, form->phone);
  } catch (const std::exception &) {
    if (guard)
      SnackBar::show(
          QStringLiteral(u"حدث خطأ: ") + cloud_error_text::forCurrentFailure(
                                             lcTeacherProfileScreens(), QStringLiteral("TeacherContactClaim claim")),
          SnackBarKind::error);
    co_return false;
  }
  if (guard)
    SnackBar::show(QStringLiteral(u"تم إرسال طلب التوثيق للإدارة بنجاح! سيتم مراجعته والتواصل معك للاعتماد"),
                   SnackBarKind::success);
  co_return true;
}
}  // namespace teacher_contact_claim
