/*
 * Builds the community's moderation sheets and dialogs and turns their answers into awaited
 * results. Reporting and blocking hand the user's choice to a callback or the moderation service,
 * unlocking checks a typed code, and the preferences sheet ties checkboxes to stored mute flags.
 * Sending a report and trying a code run as detached coroutines while their window stays open;
 * they hold a QPointer to it, because it may close before the answer comes. Closing a window
 * without an answer gives false from the awaited functions.
 */
#include "community_screens/moderation_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "community/feed_local_state.h"
#include "community/locked_post_content.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_error_text.h"
#include "community/teacher_moderation_service.h"
#include "community_screens/community_widgets.h"
#include "platform/core/detached_task.h"
#include "platform/ui/note_label.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "community_screens/community_screens_log.h"

// The order counts: ReportSheet takes the index as the button's id, starts with entry 0 and treats
// the last entry as the free-text reason. The chosen text itself goes to the submit callback, so
// rewording an entry changes what is reported.
const QStringList &ReportDialog::reasons() {
  static const QStringList r{QStringLiteral(u"محتوى غير لائق أو مسيء أخلاقياً"),
                             QStringLiteral(u"معلومات تعليمية غير دقيقة أو مضللة"),
                             QStringLiteral(u"محتوى إعلاني أو ترويجي مزعج (سبام)"),
                             QStringLiteral(u"انتحال شخصية معلم أو مستخدم آخر"),
                             QStringLiteral(u"مضايقة أو إساءة شخصية في التعليقات"),
                             QStringLiteral(u"محتوى خارج عن موضوع المنصة التعليمية"),
                             QStringLiteral(u"سبب آخر...")};
  return r;
}

namespace {
class ReportSheet : public QWidget {
 public:
  ReportSheet(const QString &title, const QString &target, ReportDialog::Submit submit) : submit_(std::move(submit)) {
    QVBoxLayout *column = nullptr;
    QWidget *panel = community_ui::sheetPanel(title, &column);
    (new QVBoxLayout(this))->addWidget(panel);
    layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(community_ui::caption(target, panel));
    column->addWidget(community_ui::wrappedText(
        QStringLiteral(u"يرجى تحديد سبب الإبلاغ لمساعدتنا في الحفاظ على بيئة تعليمية آمنة ومحترمة:"), panel,
        TextRole::body));
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < ReportDialog::reasons().size(); ++i) {
      auto *row = new QRadioButton(ReportDialog::reasons()[i], panel);
      row->setChecked(i == 0);
      group->addButton(row, i);
      column->addWidget(row);
    }
    notes_ = new QLineEdit(panel);
    notes_->setObjectName(QStringLiteral("reportNotes"));
    notes_->setPlaceholderText(QStringLiteral(u"اكتب تفاصيل إضافية عن سبب الإبلاغ..."));
    notes_->hide();
    column->addWidget(notes_);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
      reason_ = id;
      // With seven reasons the last id is 6, so the notes field shows for that one and hides again
      // for the others.
      notes_->setVisible(id == ReportDialog::reasons().size() - 1);
    });
    auto *buttons = new QHBoxLayout;
    auto *cancel = community_ui::flatButton(QStringLiteral(u"إلغاء"), panel);
    send_ = community_ui::filledButton(QStringLiteral(u"إرسال البلاغ وإخفاء المحتوى"), panel, true);
    send_->setObjectName(QStringLiteral("sendReport"));
    buttons->addWidget(cancel, 1);
    buttons->addWidget(send_, 2);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { BottomSheet::finish<bool>(this, false); });
    connect(send_, &QPushButton::clicked, this, [this] { runDetached(this->submit()); });
  }

 private:
  QCoro::Task<> submit() {
    QPointer<ReportSheet> self(this);
    // A disabled button keeps a second click from sending the report twice; it is not enabled
    // again, since the sheet finishes after either outcome.
    send_->setEnabled(false);
    send_->setText(QStringLiteral(u"جاري الإرسال..."));
    const ReportOutcome outcome = co_await submit_(ReportDialog::reasons()[reason_], notes_->text().trimmed());
    if (!self) co_return;
    // A report that never reached the reviewers is not thanked for as received.
    if (outcome == ReportOutcome::sent)
      SnackBar::show(QStringLiteral(u"شكراً لك! تم استلام بلاغك وسيقوم فريق المراجعة بفحصه."), SnackBarKind::success);
    else
      SnackBar::show(QStringLiteral(u"تعذر إرسال البلاغ الآن، وتم إخفاء المحتوى على جهازك فقط. حاول مرة أخرى لاحقاً."),
                     SnackBarKind::error);
    BottomSheet::finish<bool>(this, true);
  }
  // Moved into the sheet, because the call is made long after the constructor has returned and the
  // sheet stays open while the report is sent.
  ReportDialog::Submit submit_;
  QLineEdit *notes_;
  QPushButton *send_;
  // Index into reasons(); 0 agrees with the button checked at the start, for which no idClicked
  // arrives.
  int reason_ = 0;
};
}  // namespace

QCoro::Task<bool> ReportDialog::show(QWidget *context, QString title, QString targetLine, Submit submit) {
  const auto answer = co_await BottomSheet::show<bool>(context, new ReportSheet(title, targetLine, std::move(submit)));
  // A sheet dismissed without an answer counts as not reported.
  co_return answer.value_or(false);
}

namespace {

struct BlockChoice {
  QString reason;
  bool deleteComments = true;
};

// Confirming finishes with a BlockChoice; cancelling rejects, which leaves the caller without one.
// The dialog itself blocks nobody: showBlockUserDialog sends the request afterwards.
class BlockDialog : public QDialog {
 public:
  BlockDialog(QWidget *parent, const CommunityUserRef &target) : QDialog(parent) {
    setObjectName(QStringLiteral("blockUserDialog"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral(u"حظر مستخدم"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(community_ui::wrappedText(QStringLiteral(u"حظر مستخدم"), this, TextRole::title));
    column->addWidget(community_ui::wrappedText(
        target.name + QStringLiteral("  •  ") + community_ui::roleLabel(target.role), this, TextRole::body));
    auto *notice = new NoteLabel(
        QStringLiteral(
            u"عند الحظر: لن ترى تعليقات أو منشورات هذا المستخدم، ولن يتمكن من التعليق أو التقييم على صفحتك ومنشوراتك."),
        this);
    notice->setStatus(&StatusColors::warning);
    column->addWidget(notice);
    column->addWidget(community_ui::wrappedText(QStringLiteral(u"سبب الحظر:"), this, TextRole::label));
    const QStringList reasons{QStringLiteral(u"تعليقات مسيئة أو غير لائقة"),
                              QStringLiteral(u"إزعاج أو رسائل متكررة (سبام)"),
                              QStringLiteral(u"نشر محتوى مخالف أو ترويج غير مصرح"), QStringLiteral(u"أخرى")};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < reasons.size(); ++i) {
      auto *r = new QRadioButton(reasons[i], this);
      r->setChecked(i == 0);
      group->addButton(r, i);
      column->addWidget(r);
    }
    auto *other = new QLineEdit(this);
    other->setPlaceholderText(QStringLiteral(u"اكتب سبب الحظر..."));
    other->hide();
    column->addWidget(other);
    // 3 is the place of the free-text entry in reasons, here and in the confirm handler; both must
    // follow if the list is reordered or grows before it.
    connect(group, &QButtonGroup::idClicked, this, [other](int id) { other->setVisible(id == 3); });
    auto *wipe = new QCheckBox(QStringLiteral(u"حذف تعليقاته السابقة على منشوراتي أيضاً"), this);
    wipe->setChecked(true);
    column->addWidget(wipe);
    auto *buttons = new QHBoxLayout;
    auto *cancel = community_ui::flatButton(QStringLiteral(u"إلغاء"), this);
    auto *confirm = community_ui::filledButton(QStringLiteral(u"تأكيد الحظر"), this, true);
    confirm->setObjectName(QStringLiteral("confirmBlock"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Captures by value: reasons and the widget pointers are locals of the constructor, which has
    // long returned when the button is clicked.
    connect(confirm, &QPushButton::clicked, this, [=, this] {
      const int id = group->checkedId();
      // Typed text replaces the entry when the last reason is chosen and the text is not blank.
      // With id 3 and two spaces typed the reason is reasons[3]; with id 1 it is reasons[1],
      // whatever the hidden field holds.
      const QString reason = id == 3 && !other->text().trimmed().isEmpty() ? other->text().trimmed() : reasons[id];
      DialogHelper::finish<BlockChoice>(this, BlockChoice{reason, wipe->isChecked()});
    });
  }
};
}  // namespace

// Runs in three steps: the teacher login check, the dialog, then the service call. The result is
// true once the service reports success; a missing login, a cancelled dialog and a failed call all
// give false.
QCoro::Task<bool> showBlockUserDialog(QWidget *context, CommunityUserRef target) {
  if (!TeacherAuthService::isLoggedIn()) {
    SnackBar::show(QStringLiteral(u"يجب تسجيل الدخول كمعلم لاستخدام ميزة حظر المستخدمين"));
    co_return false;
  }
  // Watches the screen across the waits: if it closes while the service works, the message is
  // skipped, but the result of the block is still returned.
  QPointer<QWidget> screen(context);
  const auto choice = co_await DialogHelper::ask<BlockChoice>(new BlockDialog(context, target));
  if (!choice) co_return false;
  const bool ok =
      co_await TeacherModerationService::blockUser(BlockRequest{choice->deleteComments, choice->reason, target});
  if (screen) {
    if (ok)
      SnackBar::show(
          QStringLiteral(u"تم حظر ") + target.name + QStringLiteral(u" بنجاح. يمكنك إدارة قائمة المحظورين في أي وقت."),
          SnackBarKind::success);
    else
      SnackBar::show(QStringLiteral(u"تعذر تنفيذ الحظر حالياً، يرجى المحاولة مجدداً"), SnackBarKind::error);
  }
  co_return ok;
}

namespace {
// Asks for a post's code and finishes with true once the post is opened. A wrong code or a failure
// leaves the dialog open with a sentence shown, so the user can try again; cancelling rejects it.
class PasscodeDialog : public QDialog {
 public:
  PasscodeDialog(QWidget *parent, const CommunityPost &post) : QDialog(parent), post_(post) {
    setObjectName(QStringLiteral("passcodeDialog"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral(u"محتوى محمي برمز سري"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(community_ui::wrappedText(QStringLiteral(u"🔒 محتوى محمي برمز سري"), this, TextRole::title));
    column->addWidget(
        community_ui::wrappedText(QStringLiteral(u"هذا المنشور مخصص لطلاب ") + post.teacherName +
                                      QStringLiteral(u". يرجى إدخال الرمز السري الذي شاركه المعلم معك لفك القفل."),
                                  this, TextRole::body));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("passcodeField"));
    field_->setPlaceholderText(QStringLiteral(u"الرمز السري (Passcode) — اكتب الرمز هنا..."));
    column->addWidget(field_);
    error_ = new QLabel(QStringLiteral(u"الرمز غير صحيح، تأكد من معلمك"), this);
    error_->setObjectName(QStringLiteral("passcodeError"));
    error_->setWordWrap(true);
    setLabelColor(error_, [](const ThemeColors &c) { return c.danger; });
    error_->hide();
    column->addWidget(error_);
    auto *buttons = new QHBoxLayout;
    auto *cancel = community_ui::flatButton(QStringLiteral(u"إلغاء"), this);
    open_ = community_ui::filledButton(QStringLiteral(u"فتح المحتوى"), this);
    open_->setObjectName(QStringLiteral("unlockPost"));
    buttons->addWidget(cancel);
    buttons->addWidget(open_);
    column->addLayout(buttons);
    // Enter in the field opens, never cancels: the open button is the dialog's default.
    cancel->setAutoDefault(false);
    open_->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(open_, &QPushButton::clicked, this, [this] { runDetached(attempt()); });
  }

 private:
  // A post whose content lies apart opens by reading the part the code names; an older one by
  // its stored hash.
  QCoro::Task<> attempt() {
    // Set while an unlock is awaited, so a further attempt ends here and a single answer at a time
    // reaches the dialog.
    if (checking_) co_return;
    QPointer<PasscodeDialog> self(this);
    // Nothing is awaited on this path, so the dialog is still there and neither the pointer check
    // nor the disabled button is needed.
    if (!post_.hasLockedContent()) {
      if (PasscodePostService::verifyAndUnlock(post_.id, field_->text(), post_.passcode)) {
        DialogHelper::finish<bool>(this, true);
      } else {
        showError(QStringLiteral(u"الرمز غير صحيح، تأكد من معلمك"));
      }
      co_return;
    }
    checking_ = true;
    open_->setEnabled(false);
    // Three endings are sorted out below: opened is true; it is false and failure says the code is
    // wrong; or an exception was thrown and failure holds its sentence. The last two both end in
    // showError().
    bool opened = false;
    QString failure;
    try {
      opened = co_await LockedPostContent::unlock(post_, field_->text());
      if (!opened) failure = QStringLiteral(u"الرمز غير صحيح، تأكد من معلمك");
    } catch (const CloudError &e) {
      qCWarning(lcCommunityScreens).noquote() << "PasscodeDialog.unlock error:" << e.text();
      // An exhausted quota is told as too many wrong codes; other cloud errors get the general
      // sentence for their kind.
      failure = e.code() == QLatin1String("resource-exhausted") ? cloud_error_text::tooManyWrongCodes()
                                                                : cloud_error_text::sentence(e);
    } catch (...) {
      // Any failure is told alike: logged, and the user reads its sentence.
      failure = cloud_error_text::forCurrentFailure(lcCommunityScreens(), QStringLiteral("PasscodeDialog unlock"));
    }
    // The members below may be touched only after this check, as the dialog can be closed during
    // the wait.
    if (!self) co_return;
    checking_ = false;
    open_->setEnabled(true);
    if (opened) {
      DialogHelper::finish<bool>(this, true);
      co_return;
    }
    showError(failure);
  }
  void showError(const QString &text) {
    error_->setText(text);
    error_->show();
  }

  CommunityPost post_;
  QLineEdit *field_ = nullptr;
  QLabel *error_ = nullptr;
  QPushButton *open_ = nullptr;
  bool checking_ = false;
};
}  // namespace

QCoro::Task<bool> PasscodeUnlockDialog::show(QWidget *context, CommunityPost post) {
  const auto answer = co_await DialogHelper::ask<bool>(new PasscodeDialog(context, post));
  co_return answer.value_or(false);
}

namespace {
// Turns the sheet into a Task without a result, as runDetached() is given elsewhere; the answer is
// dropped, since the checkboxes pass on their changes at once.
QCoro::Task<> openSheet(QWidget *context, QWidget *content) { co_await BottomSheet::show<bool>(context, content); }

// The checkbox shows the opposite of the stored flag: checked means notifications arrive, so muted
// = true leaves it unchecked, and checking it calls setter(false).
QWidget *muteRow(QWidget *parent, const QString &title, const QString &subtitle, Observable<bool> &muted,
                 QCoro::Task<> (*setter)(bool)) {
  auto *row = new QCheckBox(title + QStringLiteral("\n") + subtitle, parent);
  row->setChecked(!muted.value());
  // A change made elsewhere moves the checkbox too. That fires toggled, which calls the setter
  // with the value just reported: muted becomes true, the row is unchecked, and setter(true) runs.
  // setChecked() with the state already shown emits nothing, so the echo of the user's own click
  // ends here.
  muted.listen(row, [row](bool m) { row->setChecked(!m); });
  QObject::connect(row, &QCheckBox::toggled, row, [setter](bool on) { runDetached(setter(!on)); });
  return row;
}
}  // namespace

// The sheet lives on in a detached task that nobody waits for. There is no save button: each row
// writes through its setter when toggled.
void TeacherNotificationPrefsSheet::show(QWidget *context) {
  QVBoxLayout *column = nullptr;
  QWidget *panel = community_ui::sheetPanel(QStringLiteral(u"إعدادات إشعارات التفاعل للمعلم"), &column);
  column->addWidget(community_ui::caption(QStringLiteral(u"تحكم في إشعارات الإعجابات والتعليقات على منشوراتك"), panel));
  column->addWidget(muteRow(panel, QStringLiteral(u"إشعارات الإعجاب على المنشورات"),
                            QStringLiteral(u"يتم تجميع الإعجابات المتتالية في إشعار واحد ذكي دون إزعاج"),
                            TeacherModerationService::muteLikeNotificationsNotifier(),
                            &TeacherModerationService::setMuteLikeNotifications));
  column->addWidget(muteRow(panel, QStringLiteral(u"إشعارات التعليقات والمناقشات"),
                            QStringLiteral(u"تنبيه فوري عند تعليق طالب أو ولي أمر أو معلم على منشوراتك"),
                            TeacherModerationService::muteCommentNotificationsNotifier(),
                            &TeacherModerationService::setMuteCommentNotifications));
  column->addWidget(muteRow(panel, QStringLiteral(u"إشعارات التقييمات وكلمات الشكر"),
                            QStringLiteral(u"تنبيه فوري عند كتابة تقييم أو كلمة شكر جديدة في صفحتك"),
                            TeacherModerationService::muteTestimonialNotificationsNotifier(),
                            &TeacherModerationService::setMuteTestimonialNotifications));
  runDetached(openSheet(context, panel));
}
