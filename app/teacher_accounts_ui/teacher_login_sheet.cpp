/*
 * Signs a teacher in by Google or by e-mail and password, or creates an account, inside a bottom
 * sheet. Three views share one column, and refresh() shows exactly one of them from busy_ and
 * emailForm_, while signUp_ switches the form between its two uses. Button slots start detached
 * coroutines that set busy_, await the sign-in actions and then write error_ or call onSuccess_,
 * which show() wires to close the sheet with true. The sheet may be destroyed during such a wait,
 * so the coroutines check a QPointer before they touch members again.
 */
#include "teacher_accounts_ui/teacher_login_sheet.h"

#include "platform/cloud/google_sign_in.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/keyboard_press.h"
#include "platform/ui/labelled_field.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/text_role.h"
#include "services_ui/email_verification_dialog.h"
#include "teacher_accounts/shown_name_policy.h"
#include "teacher_accounts/teacher_auth_error_text.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "platform/ui/style_role.h"
#include "platform/core/log.h"
#include "teacher_accounts_ui/teacher_accounts_ui_log.h"
#include "platform/core/text_limits.h"
#include "platform/ui/typed_length.h"

namespace {

// Starts hidden, so an untouched form has no gap under its fields; showMessage() reveals it.
QLabel *fieldMessage(QWidget *parent) {
  auto *label = new QLabel(parent);
  setStyleRole(label, StyleRole::errorText);
  label->setWordWrap(true);
  label->hide();
  return label;
}

// An empty text hides the label as well, so clearing a complaint also gives back its space in the
// layout.
void showMessage(QLabel *label, const QString &text) {
  label->setText(text);
  label->setVisible(!text.isEmpty());
}

}  // namespace

// The sheet is built with an empty callback because the real one needs a pointer to the sheet,
// which exists only after construction.
QCoro::Task<bool> TeacherLoginSheet::show(QWidget *context, std::shared_ptr<TeacherSignInActions> actions) {
  auto *sheet = new TeacherLoginSheet(std::move(actions), {});
  QPointer<TeacherLoginSheet> guard(sheet);
  // Holds a QPointer and not the raw pointer, so a call that comes after the sheet is gone does
  // nothing.
  sheet->onSuccess_ = [guard] {
    if (guard) BottomSheet::finish<bool>(guard, true);
  };
  const std::optional<bool> result = co_await BottomSheet::show<bool>(context, sheet);
  // Closing without a result leaves the optional empty, which counts as not signed in.
  co_return result.value_or(false);
}

QCoro::Task<bool> TeacherLoginSheet::show(QWidget *context) {
  const bool signedIn = co_await show(context, TeacherAuthService::signInActions());
  co_return signedIn;
}

// onSuccess may be empty: every place that calls it tests it first.
TeacherLoginSheet::TeacherLoginSheet(std::shared_ptr<TeacherSignInActions> actions, std::function<void()> onSuccess,
                                     QWidget *parent)
    : QWidget(parent), actions_(std::move(actions)), onSuccess_(std::move(onSuccess)) {
  setObjectName(QStringLiteral("teacherLoginSheet"));
  setLayoutDirection(Qt::RightToLeft);
  setMaximumWidth(maxWidth);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 12, 20, 20);
  layout->setSpacing(12);
  layout->addWidget(buildHeader());

  errorBox_ = new QLabel(this);
  errorBox_->setObjectName(QStringLiteral("errorBox"));
  errorBox_->setWordWrap(true);
  setStyleRole(errorBox_, StyleRole::errorBanner);
  layout->addWidget(errorBox_);

  busyView_ = new QProgressBar(this);
  busyView_->setObjectName(QStringLiteral("busyIndicator"));
  // Minimum and maximum both 0 put the bar in Qt's busy mode, which moves without showing a
  // percentage.
  static_cast<QProgressBar *>(busyView_)->setRange(0, 0);
  static_cast<QProgressBar *>(busyView_)->setTextVisible(false);
  layout->addWidget(busyView_);
  entryView_ = buildEntryButtons();
  layout->addWidget(entryView_);
  formView_ = buildEmailForm();
  layout->addWidget(formView_);
  // Has to come last: refresh() uses the error box, the three views and the form's widgets, and
  // gives them their first texts and visibility.
  refresh();
}

QWidget *TeacherLoginSheet::buildHeader() {
  auto *header = new QWidget(this);
  auto *column = new QVBoxLayout(header);
  column->setContentsMargins(0, 0, 0, 0);
  // The sheet itself draws the drag handle.
  auto *badge = new IconBadge(56, header);
  badge->setAccent([](const ThemeColors &c) { return c.primary; }, IconBadge::Fill::tinted, 0.10);
  badge->setIconName(QStringLiteral("school"), 30);
  column->addWidget(badge, 0, Qt::AlignHCenter);
  auto *title = new QLabel(QStringLiteral(u"مجتمع معلمي Tarnavelo"), header);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  setTextRole(title, TextRole::headline);
  column->addWidget(title);
  auto *subtitle = new QLabel(
      QStringLiteral(
          u"سجل دخولك كمعلم لتوثيق مذكراتك باسمك، وإدارة صفحتك في دليل المعلمين، ونشر أعمالك لآلاف الطلاب في مصر."),
      header);
  // The sheet is capped at maxWidth, so this long line has to wrap.
  subtitle->setWordWrap(true);
  subtitle->setAlignment(Qt::AlignCenter);
  setStyleRole(subtitle, StyleRole::secondaryText);
  column->addWidget(subtitle);
  return header;
}

QWidget *TeacherLoginSheet::buildEntryButtons() {
  auto *view = new QWidget(this);
  auto *column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  // The Google button carries a white round badge with a bold blue "G": Google's own mark and
  // colours, the same in both themes.
  auto *google = new QPushButton(view);
  google->setObjectName(QStringLiteral("googleButton"));
  google->setMinimumHeight(48);
  auto *googleRow = new QHBoxLayout(google);
  auto *googleIcon = new IconBadge(26, google);
  googleIcon->setAccent(Qt::white, IconBadge::Fill::filled);
  googleIcon->setMarkColor([](const ThemeColors &) { return QColor(ThemeAccents::googleBlue); });
  googleIcon->setMark(QStringLiteral("G"), 0, true);
  googleRow->addWidget(googleIcon);
  auto *googleLabel = new QLabel(QStringLiteral(u"متابعة باستخدام حساب Google"), google);
  // The text sits on the button's primary fill.
  setTextRole(googleLabel, TextRole::label);
  setLabelColor(googleLabel, [](const ThemeColors &c) { return c.onPrimary; });
  googleRow->addWidget(googleLabel, 1);
  // The caption is a child label and the button has no text of its own, so a screen reader needs
  // the name given here.
  google->setAccessibleName(QStringLiteral(u"متابعة باستخدام حساب Google"));
  // A slot cannot await, so the coroutine runs detached; it catches sign-in failures itself and
  // reports them in the error box.
  connect(google, &QPushButton::clicked, this, [this] { runDetached(handleGoogleSignIn()); });
  column->addWidget(google);

  auto *email = new QPushButton(QStringLiteral(u"✉  تسجيل الدخول بالبريد الإلكتروني"), view);
  email->setObjectName(QStringLiteral("emailButton"));
  email->setMinimumHeight(48);
  // Only the flag changes here; refresh() then swaps the entry buttons for the form.
  connect(email, &QPushButton::clicked, this, [this] {
    emailForm_ = true;
    refresh();
  });
  column->addWidget(email);
  return view;
}

QWidget *TeacherLoginSheet::buildEmailForm() {
  auto *view = new QWidget(this);
  auto *column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);

  // The name field and its message share one parent, so refresh() can hide both with a single call
  // when signing in.
  nameRow_ = new QWidget(view);
  auto *nameColumn = new QVBoxLayout(nameRow_);
  nameColumn->setContentsMargins(0, 0, 0, 0);
  nameField_ = labelledField(nameColumn, QStringLiteral("nameField"), QStringLiteral(u"اسم المعلم بالكامل"), nameRow_,
                             {}, QStringLiteral("person"));
  typed_length::limit(nameField_, text_limits::kNameMaxChars, QStringLiteral(u"اسم المعلم"));
  nameMessage_ = fieldMessage(nameRow_);
  nameMessage_->setObjectName(QStringLiteral("nameMessage"));
  nameColumn->addWidget(nameMessage_);
  column->addWidget(nameRow_);

  emailField_ = labelledField(column, QStringLiteral("emailField"), QStringLiteral(u"البريد الإلكتروني"), view, {},
                              QStringLiteral("mail"));
  // This only advises the input method about the keyboard to offer; validateForm() still has to
  // check the text.
  emailField_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  emailMessage_ = fieldMessage(view);
  emailMessage_->setObjectName(QStringLiteral("emailMessage"));
  column->addWidget(emailMessage_);

  passwordField_ = labelledField(column, QStringLiteral("passwordField"), QStringLiteral(u"كلمة المرور"), view, {},
                                 QStringLiteral("lock"));
  passwordField_->setEchoMode(QLineEdit::Password);
  passwordMessage_ = fieldMessage(view);
  passwordMessage_->setObjectName(QStringLiteral("passwordMessage"));
  column->addWidget(passwordMessage_);

  // A field being fixed drops the complaint about it; the last attempt's error stays until the
  // next attempt starts.
  const auto fixing = [](QLabel *message) {
    // Uses isHidden() because it reports the label's own state, while isVisible() would also be
    // false whenever a parent is hidden.
    return [message] {
      if (!message->isHidden()) showMessage(message, QString());
    };
  };
  // textEdited fires only for the user's typing, not for setText(), so changes made by code leave
  // the messages alone.
  connect(nameField_, &QLineEdit::textEdited, this, fixing(nameMessage_));
  connect(emailField_, &QLineEdit::textEdited, this, fixing(emailMessage_));
  connect(passwordField_, &QLineEdit::textEdited, this, fixing(passwordMessage_));

  mainButton_ = new QPushButton(view);
  mainButton_->setObjectName(QStringLiteral("mainButton"));
  mainButton_->setMinimumHeight(44);
  connect(mainButton_, &QPushButton::clicked, this, [this] { runDetached(handleEmailAuth()); });
  column->addWidget(mainButton_);
  keyboard_press::enterPresses(mainButton_, {nameField_, emailField_, passwordField_});

  auto *modeRow = new QHBoxLayout();
  modeRow->addStretch(1);
  modePrompt_ = new QLabel(view);
  modeLink_ = new QPushButton(view);
  modeLink_->setObjectName(QStringLiteral("modeLink"));
  setStyleRole(modeLink_, StyleRole::text);
  // Flipping the mode keeps whatever was typed in the e-mail and password fields, since the same
  // widgets serve both modes.
  connect(modeLink_, &QPushButton::clicked, this, [this] {
    signUp_ = !signUp_;
    refresh();
  });
  modeRow->addWidget(modePrompt_);
  modeRow->addWidget(modeLink_);
  modeRow->addStretch(1);
  column->addLayout(modeRow);

  auto *back = new QPushButton(QStringLiteral(u"→  العودة لخيارات الدخول"), view);
  back->setObjectName(QStringLiteral("backButton"));
  setStyleRole(back, StyleRole::text);
  // Leaves signUp_ and the typed texts as they are, so opening the form again continues where the
  // user stopped.
  connect(back, &QPushButton::clicked, this, [this] {
    emailForm_ = false;
    refresh();
  });
  column->addWidget(back);
  return view;
}

// Derives everything visible from busy_, emailForm_, signUp_ and error_, so whoever changes one of
// them must call this afterwards. With busy_ and emailForm_ both true only the progress bar shows;
// once busy_ drops, the form returns with its texts intact.
void TeacherLoginSheet::refresh() {
  errorBox_->setText(QStringLiteral(u"⚠  ") + error_);
  // Tests error_ and not the label's text, which is never empty because of the warning sign in
  // front.
  errorBox_->setVisible(!error_.isEmpty());
  busyView_->setVisible(busy_);
  formView_->setVisible(!busy_ && emailForm_);
  entryView_->setVisible(!busy_ && !emailForm_);
  nameRow_->setVisible(signUp_);
  mainButton_->setText(signUp_ ? QStringLiteral(u"إنشاء حساب معلم جديد") : QStringLiteral(u"تسجيل الدخول"));
  modePrompt_->setText(signUp_ ? QStringLiteral(u"لديك حساب بالفعل؟") : QStringLiteral(u"معلم جديد؟"));
  modeLink_->setText(signUp_ ? QStringLiteral(u"تسجيل دخول") : QStringLiteral(u"إنشاء حساب الآن"));
  // Tells the surrounding layout that the preferred size may have changed with the visible view.
  updateGeometry();
}

bool TeacherLoginSheet::validateForm() {
  // The name counts only when signing up, and one made of spaces alone is refused.
  const bool nameOk = !signUp_ || !nameField_->text().trimmed().isEmpty();
  // A light check that only looks for the @ sign: "abc" is refused, while "a@b" passes on to the
  // account service.
  const bool emailOk = emailField_->text().contains(QLatin1Char('@'));
  // Counted untrimmed, so spaces count too: "12345" has 5 characters and fails, "123456" passes.
  const bool passwordOk = passwordField_->text().size() >= 6;
  // All three messages are set on each attempt, so every wrong field is marked at once and the
  // corrected ones are cleared.
  showMessage(nameMessage_, nameOk ? QString() : QStringLiteral(u"يرجى كتابة اسمك"));
  showMessage(emailMessage_, emailOk ? QString() : QStringLiteral(u"يرجى إدخال بريد إلكتروني صحيح"));
  showMessage(passwordMessage_, passwordOk ? QString() : QStringLiteral(u"كلمة المرور يجب أن لا تقل عن 6 أحرف"));
  return nameOk && emailOk && passwordOk;
}

void TeacherLoginSheet::setBusy(bool busy) {
  busy_ = busy;
  refresh();
}

void TeacherLoginSheet::setError(const QString &text) {
  error_ = text;
  refresh();
}

QCoro::Task<> TeacherLoginSheet::handleEmailAuth() {
  // The busy test comes first, so a second press during a running attempt neither starts another
  // one nor touches the messages.
  if (busy_ || !validateForm()) co_return;
  QPointer<TeacherLoginSheet> self(this);
  // The mode and the texts are copied before the first wait, so the whole attempt works with the
  // values it started with, even if the sheet goes away.
  const bool signUp = signUp_;
  const QString email = emailField_->text();
  const QString password = passwordField_->text();
  const std::optional<QString> name = signUp ? std::optional<QString>(nameField_->text()) : std::nullopt;
  // A local shared pointer keeps the actions alive through the wait even when the sheet, and its
  // own reference, is destroyed.
  auto actions = actions_;
  // No refresh is needed here because setBusy() does one, which also hides the old error.
  error_.clear();
  setBusy(true);
  // A name another account holds, or one that speaks as the platform, is refused under the
  // field before any account is made.
  if (name) {
    const QString refusal = co_await shown_name_policy::refusalFor(*name, QString());
    if (!self) co_return;
    if (!refusal.isEmpty()) {
      // Brings the form back first; the refusal goes under the name field, and the error box stays
      // empty.
      setBusy(false);
      showMessage(nameMessage_, refusal);
      co_return;
    }
  }

  std::optional<TeacherProfile> profile;
  // co_await is not allowed inside a catch block, so the exception is kept here and dealt with
  // after it.
  std::exception_ptr failure;
  try {
    profile = co_await actions->signInWithEmail(email, password, signUp, name);
  } catch (...) {
    // Any failure: logged and shown below, once the sheet is known to be alive.
    failure = std::current_exception();
  }
  // Logged before the check on the sheet, so a failure leaves a trace even when the user has
  // already closed it.
  if (failure)
    qCWarning(lcTeacherAccountsUi).noquote()
        << "TeacherLoginSheet.signInWithEmail error:" << logging::describe(failure);
  if (!self) co_return;
  // Set while still busy; setBusy(false) then shows the form and the error together.
  if (failure) setError(friendlyAuthError(failure));
  setBusy(false);
  if (!failure && profile) {
    // A new account goes through the confirmation step first, which calls onSuccess_ itself; a
    // plain sign-in finishes at once.
    if (signUp) {
      co_await confirmSignUp(email);
    } else if (onSuccess_) {
      onSuccess_();
    }
  }
}

// Takes the address by value because a reference could dangle once the coroutine is suspended.
QCoro::Task<> TeacherLoginSheet::confirmSignUp(QString email) {
  QPointer<TeacherLoginSheet> self(this);
  if (email_verification::codeIsPastedByHand()) {
    // Nothing was mailed: the account is verified here with the code from the outbox, or later.
    co_await email_verification::askForCode(this, email);
    if (self && onSuccess_) onSuccess_();
    co_return;
  }
  auto *dialog = new QDialog(window());
  dialog->setObjectName(QStringLiteral("signUpConfirmation"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"تم إرسال رابط التفعيل"));
  auto *column = new QVBoxLayout(dialog);
  auto *title = new QLabel(QStringLiteral(u"<span style='color:%1'>✉✓</span>  تم إرسال رابط التفعيل")
                               .arg(QColor(ThemeAccents::emerald).name()),
                           dialog);
  title->setTextFormat(Qt::RichText);
  setTextRole(title, TextRole::subtitle);
  column->addWidget(title);
  auto *text = new QLabel(
      QStringLiteral(u"تم إنشاء حسابك بنجاح وإرسال رابط التفعيل إلى بريدك (") + email +
          QStringLiteral(u").\n\nيرجى فتح بريدك والضغط على الرابط لتأكيد ملكيتك للإيميل والاستفادة من ميزات التوثيق."),
      dialog);
  // Plain text keeps the typed address from being read as markup; the title above needs rich text
  // for its coloured mark.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  column->addWidget(text);
  auto *ok = new QPushButton(QStringLiteral(u"حسناً"), dialog);
  ok->setObjectName(QStringLiteral("okButton"));
  connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  column->addWidget(ok, 0, Qt::AlignLeft);
  const int result = co_await DialogHelper::run(dialog);
  // Only the OK button gives Accepted; closing the dialog in another way leaves the sheet open.
  if (self && result == QDialog::Accepted && onSuccess_) onSuccess_();
}

QCoro::Task<> TeacherLoginSheet::handleGoogleSignIn() {
  if (busy_) co_return;
  // Checked before going busy, so a build without Google set-up only shows the explanation and the
  // entry buttons stay usable.
  if (!google_sign_in::available()) {
    setError(google_sign_in::notSetUpMessage());
    co_return;
  }
  QPointer<TeacherLoginSheet> self(this);
  auto actions = actions_;
  error_.clear();
  setBusy(true);

  std::optional<TeacherProfile> profile;
  std::exception_ptr failure;
  try {
    profile = co_await actions->signInWithGoogle();
  } catch (...) {
    // Any failure: logged and shown below, once the sheet is known to be alive.
    failure = std::current_exception();
  }
  if (failure)
    qCWarning(lcTeacherAccountsUi).noquote()
        << "TeacherLoginSheet.signInWithGoogle error:" << logging::describe(failure);
  if (!self) co_return;
  if (failure) {
    setError(friendlyAuthError(failure));
  } else if (!profile) {
    setError(QStringLiteral(u"تم إلغاء تسجيل الدخول بحساب Google أو لم يتم اختيار حساب."));
  }
  setBusy(false);
  // Comes last because the callback may close the sheet; no member is used after it.
  if (profile && onSuccess_) onSuccess_();
}

#include "moc_teacher_login_sheet.cpp"
