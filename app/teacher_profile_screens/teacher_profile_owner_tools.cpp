/*
 * Runs the owner's tools as coroutines that start from a button of the page. A typical tool checks
 * the page's rights, asks the teacher through a sheet, dialog or file picker, writes through
 * TeacherAuthService and then has the page's state load the profile again, which leads to the
 * redraw. The page comes in as a QPointer and is tested again after a wait before it is used,
 * since it can be closed while a dialog or a network call is running. Cover uploads and avatar
 * changes share replacePicture and differ in the PictureTool they hand it.
 */
#include "teacher_profile_screens/teacher_profile_owner_tools.h"

#include <QFile>
#include <QFileInfo>

#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/file_content.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/core/file_selector.h"
#include "teacher_profile_screens/teacher_profile_screens_log.h"
#include "platform/core/platform_services.h"
#include "platform/core/user_facing_error.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "services_ui/app_files_channel.h"
#include "services/app_identity.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_cover_options_sheet.h"
#include "teacher_accounts_ui/teacher_edit_profile_sheet.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_profile_screens/teacher_profile_page.h"

namespace {

// Outside the coroutines: g++ 12 miscompiles braced initialisers inside them.
QList<FileFilter> imageFilters() {
  // One filter with four patterns, used for the single pick and for the gallery pick. It goes by
  // the file name alone; the bytes are judged later in readImage.
  return {{QStringLiteral(u"الصور"),
           {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.webp")}}};
}

// Sets the cover and leaves the other fields as a default-constructed TeacherProfileEdits has
// them. It is a plain function so that its address fits PictureTool::edit; changeCover also calls
// it directly with a choice from the sheet.
TeacherProfileEdits coverEdit(const QString &value) {
  TeacherProfileEdits edits;
  edits.coverUrl = value;
  return edits;
}

// Must keep the same signature as coverEdit, because picturesOf stores either one in the same
// function pointer.
TeacherProfileEdits photoEdit(const QString &value) {
  TeacherProfileEdits edits;
  edits.photoUrl = value;
  return edits;
}

// An empty file or one that is no picture by its bytes (a PDF renamed ".png") is refused with
// its reason before it is uploaded.
QByteArray readImage(const QString &path) {
  // These three types answer the four patterns of imageFilters (.jpg and .jpeg are both
  // image/jpeg), so a format added to one list belongs in the other too. Both callers read inside
  // their try block, where a refusal becomes the sentence shown to the teacher.
  return file_content::readPictureForSending(
      path, {QStringLiteral("image/png"), QStringLiteral("image/jpeg"), QStringLiteral("image/webp")});
}

// An empty result stands for three cases: the platform offers no file selector, the dialog was
// cancelled, or the path came back empty. replacePicture ends without a message in all three.
QCoro::Task<std::optional<QString>> pickOne() {
  const auto selector = Platform::services().fileSelector;
  if (!selector) co_return std::nullopt;
  const auto path = co_await selector->openFile(QStringLiteral(u"اختر صورة"), imageFilters());
  if (!path || path->isEmpty()) co_return std::nullopt;
  co_return *path;
}

// The profile may still be changed on the device only: the cloud write waits for a
// connection, which the teacher must hear rather than a success.
const QString kNotSaved = QStringLiteral(u"لم يُحفظ التغيير في السحابة بعد، تحقق من الاتصال");

// The raw exception text, read as UTF-8 and meant for log lines; what the teacher reads comes from
// userText.
QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }
// The teacher's sentence for the failure being handled (its technical text goes to the log).
QString userText() {
  // Gets no exception as an argument, so it has to be called inside a catch block while the
  // failure is still the current one. The callers keep the sentence and show it after the block.
  return cloud_error_text::forCurrentFailure(lcTeacherProfileScreens(), QStringLiteral("TeacherProfilePage"));
}

// What changes when the cover or the avatar is replaced by a picked picture.
struct PictureTool {
  // Passed unchanged to uploadTeacherImage as the kind of the picture.
  QString kind;
  // Turns the value returned by the upload into the profile change to store.
  TeacherProfileEdits (*edit)(const QString &value);
  // The failure text ends in a colon and a space, because replacePicture appends the reason to it.
  QString progress, success, failure;
};

// Only "covers" selects the cover's set; any other string gets the avatar's, so a further kind
// needs its own branch before the last return.
PictureTool picturesOf(const char *kind) {
  // Wrapped in QLatin1String so that the characters are compared and not the two pointers.
  if (QLatin1String(kind) == QLatin1String("covers"))
    return {QStringLiteral("covers"), coverEdit, QStringLiteral(u"جاري رفع وتحديث صورة الغلاف..."),
            QStringLiteral(u"تم تحديث صورة الغلاف بنجاح"), QStringLiteral(u"تعذر رفع الغلاف: ")};
  return {QStringLiteral("avatar"), photoEdit, QStringLiteral(u"جاري تحديث صورتك الشخصية..."),
          QStringLiteral(u"تم تحديث الصورة الشخصية بنجاح"), QStringLiteral(u"تعذر تحديث الصورة: ")};
}

// Picks a picture, uploads it as the tool's kind, stores it in the profile and reloads the page.
QCoro::Task<> replacePicture(QPointer<TeacherProfilePage> page, PictureTool tool) {
  // Filled either by an unsaved write or by the catch block, so that the one line at the end
  // reports both. It stays empty after a success.
  std::optional<QString> failure;
  try {
    const auto path = co_await pickOne();
    // The QPointer turns null if the page was destroyed while the dialog was open.
    if (!page || !path) co_return;
    SnackBar::show(tool.progress);
    const QByteArray bytes = readImage(*path);
    const QString value =
        co_await TeacherAuthService::uploadTeacherImage(bytes, QFileInfo(*path).fileName(), tool.kind);
    // The page is tested after this write and not before it: a teacher who leaves during the
    // upload still gets the new picture stored.
    const bool saved = co_await TeacherAuthService::updateProfile(tool.edit(value));
    if (!page) co_return;
    // Loaded again even when saved is false, because the change may already be on the device.
    co_await page->state().loadTeacherProfile();
    if (!page) co_return;
    if (saved)
      SnackBar::show(tool.success, SnackBarKind::success);
    else
      failure = kNotSaved;
  } catch (const std::exception &) {
    failure = userText();
  }
  if (page && failure) SnackBar::show(tool.failure + *failure, SnackBarKind::error);
}

}  // namespace

namespace teacher_profile_owner_tools {

// The sheet's answer has three outcomes: nothing means it was closed and the cover stays, "upload"
// leads to the file picker, and any other string is itself the new cover value and is stored
// without an upload.
QCoro::Task<> changeCover(QPointer<TeacherProfilePage> page) {
  if (!page || !page->state().canManageOwnPage()) co_return;
  const auto shown = page->state().shownProfile();
  // Values computed before the wait: g++ 12 mishandles a conditional's temporary inside co_await.
  const QString current = shown ? shown->coverUrl : QString();
  const std::optional<QString> choice =
      co_await TeacherCoverOptionsSheet::ask(page->window(), current, TeacherCoverOptionsSheet::Place::teacherPage);
  if (!page || !choice) co_return;
  if (*choice != QLatin1String("upload")) {
    const bool saved = co_await TeacherAuthService::updateProfile(coverEdit(*choice));
    if (!page) co_return;
    co_await page->state().loadTeacherProfile();
    // Silent on success, where the reloaded page already shows the new cover.
    if (page && !saved) SnackBar::show(QStringLiteral(u"تعذر رفع الغلاف: ") + kNotSaved, SnackBarKind::error);
    co_return;
  }
  co_await replacePicture(page, picturesOf("covers"));
}

QCoro::Task<> changeAvatar(QPointer<TeacherProfilePage> page) {
  if (!page || !page->state().canManageOwnPage()) co_return;
  co_await replacePicture(page, picturesOf("avatar"));
}

// Sends the pictures one after the other and stops at the first failure. With three chosen and the
// second refused, handled is 1, the third is not tried, and the message gives the reason and says
// that one picture was added before it.
QCoro::Task<> uploadGalleryPhotos(QPointer<TeacherProfilePage> page) {
  if (!page || !page->state().canManageOwnPage()) co_return;
  const auto selector = Platform::services().fileSelector;
  if (!selector) co_return;
  QStringList chosen = co_await selector->openFiles(QStringLiteral(u"اختر صور المعرض"), imageFilters());
  if (!page || chosen.isEmpty()) co_return;
  // Six chosen files are cut to the first four. The sentence below has the 4 written out, so it
  // must change together with galleryBatch.
  if (chosen.size() > galleryBatch) {
    chosen = chosen.mid(0, galleryBatch);
    SnackBar::show(QStringLiteral(u"سيتم رفع أول 4 صور فقط في الدفعة الواحدة"));
  }
  const int count = static_cast<int>(chosen.size());
  SnackBar::show(count == 1 ? QStringLiteral(u"جاري رفع الصورة إلى معرضك...")
                            : QStringLiteral(u"جاري رفع ") + arabicCount(count, arabic_nouns::picture) +
                                  QStringLiteral(u" إلى معرضك..."),
                 SnackBarKind::info, SnackBar::shortDurationMs);
  std::optional<QString> failure;
  // Counts a picture once it is both uploaded and added to the profile; one that was uploaded but
  // failed to be added is not counted.
  int handled = 0;
  try {
    // The loop does not look at the page, so the batch goes on if the teacher leaves the page
    // meanwhile.
    for (const QString &path : chosen) {
      const QByteArray bytes = readImage(path);
      const QString value =
          co_await TeacherAuthService::uploadTeacherImage(bytes, QFileInfo(path).fileName(), QStringLiteral("gallery"));
      co_await TeacherAuthService::addTeacherPhoto(value);
      ++handled;
    }
  } catch (const std::exception &) {
    // Only the text is kept here: C++ allows no co_await inside a catch block, so the reload has
    // to wait until after it.
    failure = userText();
  }
  if (!page) co_return;
  if (failure) {
    // The pictures before the one refused are in the gallery: shown, and said.
    if (handled > 0) co_await page->state().loadTeacherProfile();
    if (!page) co_return;
    SnackBar::show(QStringLiteral(u"تعذر رفع الصورة: ") + *failure +
                       (handled > 0 ? QStringLiteral(u" وأُضيفت قبلها إلى معرضك ") +
                                          arabicCount(handled, arabic_nouns::picture) + QStringLiteral(u".")
                                    : QString()),
                   SnackBarKind::error);
    co_return;
  }
  co_await page->state().loadTeacherProfile();
  if (!page || handled == 0) co_return;
  // Without a failure handled equals the size of the batch, so this names the full count.
  SnackBar::show(handled == 1 ? QStringLiteral(u"تمت إضافة الصورة إلى معرضك بنجاح")
                              : QStringLiteral(u"تمت إضافة ") + arabicCount(handled, arabic_nouns::picture) +
                                    QStringLiteral(u" إلى معرضك بنجاح"),
                 SnackBarKind::success);
}

// The photo is taken by value: the coroutine's frame then owns the string while the dialog waits.
// A failed removal goes to the log and leaves the gallery on the page as it was.
QCoro::Task<> confirmDeletePhoto(QPointer<TeacherProfilePage> page, QString photo) {
  if (!page || !page->state().canManageOwnPage()) co_return;
  const bool yes = co_await DialogHelper::confirm(
      page->window(), QStringLiteral(u"حذف الصورة من المعرض؟"),
      QStringLiteral(u"هل أنت متأكد من رغبتك في حذف هذه الصورة من معرض صفحتك؟"), QStringLiteral(u"تأكيد الحذف"), true);
  if (!page || !yes) co_return;
  try {
    co_await TeacherAuthService::removeTeacherPhoto(photo);
  } catch (const std::exception &e) {
    qCWarning(lcTeacherProfileScreens).noquote()
        << QStringLiteral("TeacherProfilePage removeTeacherPhoto error: ") + errorText(e);
    co_return;
  }
  if (!page) co_return;
  co_await page->state().loadTeacherProfile();
  if (page) SnackBar::show(QStringLiteral(u"تم حذف الصورة من معرضك بنجاح"));
}

QCoro::Task<> openEditProfileSheet(QPointer<TeacherProfilePage> page) {
  if (!page || !page->state().isSelfAccount()) co_return;
  const auto profile = page->state().shownProfile();
  if (!profile) co_return;
  const bool saved = co_await TeacherEditProfileSheet::show(page->window(), *profile);
  if (!page || !saved) co_return;
  // The cached entry is dropped before the reload starts, under the cleaned form of the page's
  // name.
  TeacherAuthService::invalidateTeacherCache(TeachersService::cleanAuthorName(page->state().pageName()));
  // Detached, as nothing here depends on the loaded profile.
  runDetached(page->state().loadTeacherProfile());
}

QCoro::Task<> confirmSignOut(QPointer<TeacherProfilePage> page) {
  if (!page) co_return;
  const bool yes = co_await DialogHelper::confirm(
      page->window(), QStringLiteral(u"تسجيل الخروج"),
      QStringLiteral(u"هل تريد تسجيل الخروج من حساب المعلم الحالي؟ يمكنك العودة وتسجيل الدخول مرة أخرى في أي وقت."),
      QStringLiteral(u"تسجيل الخروج"), true);
  if (!page || !yes) co_return;
  co_await TeacherAuthService::signOut();
  if (!page) co_return;
  // Told after the sign-out has finished, so that the state looks at the account as it is now.
  page->state().noteAccountChanged();
  SnackBar::show(QStringLiteral(u"تم تسجيل الخروج من حسابك بنجاح"));
}

QCoro::Task<> confirmDeleteAccount(QPointer<TeacherProfilePage> page) {
  if (!page || !page->state().isSelfAccount()) co_return;
  const bool yes = co_await DialogHelper::confirm(
      page->window(), QStringLiteral(u"حذف الحساب نهائياً"),
      QStringLiteral(u"سيتم حذف بيانات ملفك الشخصي كمعلم نهائياً ولن تتمكن من التراجع عن هذا الإجراء. هل أنت متأكد؟"),
      QStringLiteral(u"حذف الحساب نهائياً"), true);
  if (!page || !yes) co_return;
  // Stays false both when the service answers false and when it throws, so the two cases share one
  // message.
  bool deleted = false;
  try {
    deleted = co_await TeacherAuthService::deleteAccount();
  } catch (const std::exception &e) {
    qCWarning(lcTeacherProfileScreens).noquote()
        << QStringLiteral("TeacherProfilePage deleteAccount error: ") + errorText(e);
  }
  // Shown before the page is tested, so the teacher learns the result even if the page was closed
  // during the deletion.
  SnackBar::show(deleted ? QStringLiteral(u"تم حذف الحساب وبياناته بنجاح")
                         : QStringLiteral(u"تعذر حذف الحساب حالياً، قد يتطلب إعادة تسجيل الدخول"),
                 deleted ? SnackBarKind::success : SnackBarKind::error);
  if (!page || !deleted) co_return;
  // Pops only while this page is on top; otherwise another page, opened in the meantime, would be
  // closed in its place.
  if (Navigator::root() && Navigator::root()->current() == page) Navigator::root()->pop();
}

// Builds four lines: the attributed name, the count of files in its Arabic form, the invitation
// and the store link. It reads nothing from the page, so the caller decides which count is named.
QString shareText(const QString &pageName, int fileCount) {
  const QString name = TeachersService::cleanAuthorName(pageName);
  const QStringList lines{
      QStringLiteral(u"بروفايل ") + TeachersService::formatAttribution(name),
      QStringLiteral(u"مذكرات واختبارات لغة إنجليزية معتمدة (") + arabicCount(fileCount, arabic_nouns::note) +
          QStringLiteral(u" متاحة مجاناً)"),
      QStringLiteral(u"تصفح كافة مذكرات المعلم وتواصل معه مباشرة لحجز الدروس والمجموعات عبر منصة «Tarnavelo»:"),
      app_identity::storePageUrl().toString()};
  return lines.join(u'\n').trimmed();
}

QCoro::Task<> shareProfile(QPointer<TeacherProfilePage> page) {
  if (!page) co_return;
  // The text is complete before the first wait, so the page is needed afterwards only for the
  // error message. The count covers all the teacher's notes, whatever grade is selected.
  const QString text = shareText(page->state().pageName(), static_cast<int>(page->teacherNotes().size()));
  try {
    co_await AppFilesChannel::shareText(text);
  } catch (const std::exception &e) {
    qCWarning(lcTeacherProfileScreens).noquote()
        << "TeacherProfilePage.shareArticle error:" << errorText(e) << "(shown: the share window could not open)";
    if (page) SnackBar::show(QStringLiteral(u"تعذر فتح نافذة المشاركة"));
  }
}

}  // namespace teacher_profile_owner_tools
