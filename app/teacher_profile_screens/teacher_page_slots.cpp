/*
 * Connects the teacher page to the contact card, the claim request, the testimonial sheet and the
 * QR sheet, with the page's state as their shared source. Names, profile and ratings are read from
 * that state before a card or sheet is opened. The coroutines hold the page through a QPointer,
 * because it can close while a dialog is waiting, and test it again before writing a result back
 * to the state.
 */
#include "teacher_profile_screens/teacher_page_slots.h"

#include "platform/core/detached_task.h"
#include "platform/ui/link_opener.h"
#include "teacher_accounts/contact_links.h"
#include "teacher_profile_screens/teacher_contact_card.h"
#include "teacher_profile_screens/teacher_contact_claim.h"
#include "teacher_profile_screens/teacher_contact_links.h"
#include "teacher_profile_screens/teacher_profile_owner_tools.h"
#include "teacher_profile_screens/teacher_profile_page.h"
#include "teacher_profile_screens/teacher_qr_card_sheet.h"
#include "teacher_profile_screens/teacher_testimonial_sheet.h"

namespace {
// Outside the coroutine: a lambda inside one gives its frame a type without linkage.
std::function<void()> shareAction(const QPointer<TeacherProfilePage> &page) {
  // The pointer is captured by value, so the action may outlive the page and then passes on a null
  // pointer.
  return [page] { runDetached(teacher_profile_owner_tools::shareProfile(page)); };
}
}  // namespace

namespace teacher_page_slots {

QWidget *contactAndBookingCard(TeacherProfilePage *page, QWidget *parent) {
  TeacherProfilePageState &s = page->state();
  TeacherContactCardInputs inputs;
  inputs.teacherName = s.pageName();
  inputs.profile = s.shownProfile();
  inputs.canManage = s.canManageOwnPage();
  inputs.isOwner = s.isOwner();
  inputs.claimStatus = s.claimStatus();
  auto *card = new TeacherContactCard(std::move(inputs), parent);
  QPointer<TeacherProfilePage> guard(page);
  // The card is the context object of both connections, so they end with it.
  QObject::connect(card, &TeacherContactCard::editProfileRequested, card,
                   [guard] { runDetached(teacher_profile_owner_tools::openEditProfileSheet(guard)); });
  QObject::connect(card, &TeacherContactCard::claimSent, card, [guard] {
    if (!guard) return;
    guard->state().markClaimPending();
  });
  return card;
}

void launchWhatsApp(const QString &number, const QString &teacherName) {
  link_opener::open(contact_links::whatsApp(number, teacher_contact::whatsAppMessage(teacherName)),
                    QStringLiteral(u"تعذر فتح تطبيق واتساب"), true);
}

QCoro::Task<> handleClaimTeacher(QPointer<TeacherProfilePage> page) {
  if (!page) co_return;
  const bool sent = co_await teacher_contact_claim::requestClaim(page->window(), page->state().pageName());
  // A cancelled request and a page closed during the wait both leave the claim status untouched.
  if (!page || !sent) co_return;
  page->state().markClaimPending();
}

QCoro::Task<> openAddTestimonialDialog(QPointer<TeacherProfilePage> page) {
  if (!page) co_return;
  const TeacherProfilePageState &s = page->state();
  TestimonialPage target;
  target.pageKey = s.pageKey();
  target.teacherName = s.pageName();
  // Without a loaded profile the uid stays empty and the page key and name alone identify the
  // target.
  target.teacherUid = s.teacherProfile() ? s.teacherProfile()->uid : QString();
  // The reference s must not be used after this wait, since the page that owns the state may be
  // gone.
  const bool published = co_await teacher_testimonial_sheet::open(page->window(), target);
  // The list is reloaded only after a publication.
  if (page && published) co_await page->state().loadTestimonials();
}

QCoro::Task<> openQrCardSheet(QPointer<TeacherProfilePage> page) {
  if (!page) co_return;
  const TeacherProfilePageState &s = page->state();
  TeacherQrPosterInputs inputs;
  inputs.averageRating = s.averageRating();
  inputs.notesCount = static_cast<int>(page->teacherNotes().size());
  inputs.profile = s.shownProfile();
  inputs.teacherName = s.pageName();
  co_await TeacherQrBusinessCardSheet::show(page->window(), inputs, shareAction(page));
}

}  // namespace teacher_page_slots
