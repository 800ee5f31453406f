/*
 * Supplies the contact card and the contact, claim and testimonial actions of a teacher's page.
 * The card reads the teacher's name from the page's state, while the actions work from their
 * arguments and report to the user through the snack bar or a dialog.
 */
#include "teacher_profile/teacher_page_slots.h"

#include <QFrame>
#include <QVBoxLayout>

#include "community_screens/community_widgets.h"
#include "platform/detached_task.h"
#include "platform/ui/snack_bar.h"
#include "teacher_accounts/claim_teacher_profile_dialog.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "teacher_profile/teacher_profile_page.h"

namespace teacher_page_slots {

QWidget *contactAndBookingCard(TeacherProfilePage *page, QWidget *parent) {
  QFrame *card = community_ui::card(parent, QStringLiteral("teacherContactCard"));
  // The cast is unchecked, so community_ui::card must keep giving its frame a QVBoxLayout.
  auto *v = static_cast<QVBoxLayout *>(card->layout());
  v->addWidget(community_ui::wrappedText(QStringLiteral(u"حجز الدروس والاستفسار المباشر"), card, 15, true));
  v->addWidget(community_ui::caption(QStringLiteral(u"تواصل مع ") + TeachersService::formatAttribution(page->state().pageName()) +
                                         QStringLiteral(u" من زر الحجز والاستفسار السريع أعلى الصفحة."),
                                     card));
  return card;
}

void launchWhatsApp(QWidget *, const QString &number, const QString &teacherName) {
  const QString message = QStringLiteral(u"السلام عليكم، أنا طالب في منصة Tarnavelo وأود الاستفسار من ") +
                          TeachersService::formatAttribution(teacherName) + QStringLiteral(u" عن الدروس والمجموعات والمذكرات.");
  // The message is shown only when the helper reports that the chat did not open.
  if (!WhatsAppLaunchHelper::openChat(message, number)) SnackBar::show(QStringLiteral(u"تعذر فتح تطبيق واتساب"));
}

void handleClaimTeacher(QPointer<TeacherProfilePage> page, const QString &) {
  // The QPointer is null once the page is destroyed. The dialog's task runs detached, so the
  // caller does not wait for its answer.
  if (page) runDetached(ClaimTeacherProfileDialog::show(page->window()));
}

QCoro::Task<> openAddTestimonialDialog(QPointer<TeacherProfilePage>) {
  SnackBar::show(QStringLiteral(u"كتابة التقييمات غير متاحة بعد"));
  co_return;
}

}  // namespace teacher_page_slots
