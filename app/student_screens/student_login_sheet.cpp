/*
 * Runs one form for three uses: editing a signed-in cloud account, signing in with Google or
 * e-mail, and saving a quick profile by name. show() creates the sheet, waits for it and reports
 * whether it ended in success. cloudAccount_, emailMode_, newAccount_, busy_, error_ and grade_
 * hold the state, and refresh() turns them into visible fields and button texts. The three submit
 * methods check the typed details, then the name, and go on to StudentAuthService; a success calls
 * onSuccess_, which closes the sheet. The constructor has to create the widgets before refresh()
 * runs, because it uses them without null tests.
 */
#include "student_screens/student_login_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/typed_phone.h"
#include "platform/cloud/google_sign_in.h"
#include "platform/core/detached_task.h"
#include "platform/ui/keyboard_press.h"
#include "platform/ui/labelled_field.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/error_line.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "services_ui/email_verification_dialog.h"
#include "teacher_accounts/shown_name_policy.h"
#include "students/student_auth_service.h"
#include "students/student_sign_in_error_text.h"
#include "platform/ui/style_role.h"
#include "platform/core/log.h"
#include "student_screens/student_screens_log.h"
#include "platform/ui/typed_length.h"

namespace {
// The refusal text in signInWithEmail() spells out the same 6, so the two have to change together.
constexpr int kMinimumPasswordLength = 6;
// Without a profile or a preferred grade the form offers third preparatory, the fourth option.
constexpr int kDefaultGradeIndex = 3;

QLineEdit *leftToRight(QLineEdit *edit) {
  edit->setLayoutDirection(Qt::LeftToRight);
  edit->setAlignment(Qt::AlignLeft);
  return edit;
}

// The current student's grade goes before the preferred one, which is looked at when there is no
// student. An id that matches no option, or no id, ends at the default index, so the list must
// hold at least four options for the caller's at().
int initialGradeIndex() {
  const QList<GradeOption> &options = allGradeOptions();
  QString wanted;
  if (const auto &profile = StudentAuthService::currentStudentNotifier().value()) {
    wanted = profile->gradeId;
  } else if (const auto &preferred = GradePreferenceService::currentGradeNotifier().value()) {
    wanted = preferred->gradeId;
  }
  for (int i = 0; i < options.size(); ++i) {
    if (options[i].gradeId == wanted) return i;
  }
  return kDefaultGradeIndex;
}
}  // namespace

// Gives true after a successful sign-in or save, and false when the sheet is closed in another
// way. The sheet is created without a callback, because the callback has to point at the sheet
// itself; it is set before the sheet is shown.
QCoro::Task<bool> StudentLoginSheet::show(QWidget *context, bool startWithEmail, QString typedName) {
  auto *sheet = new StudentLoginSheet({});
  sheet->emailMode_ = startWithEmail;
  // The constructor may have filled in the name from the profile; a typed name replaces it, while
  // a blank one leaves it alone.
  if (!typedName.trimmed().isEmpty()) sheet->name_->setText(typedName.trimmed());
  // The constructor has already drawn the form, before emailMode_ was set here, so it is drawn
  // again.
  sheet->refresh();
  QPointer<StudentLoginSheet> guard(sheet);
  // The callback holds the sheet through a guarded pointer, since it is called after waits during
  // which the sheet may have been destroyed.
  sheet->onSuccess_ = [guard] {
    if (guard) BottomSheet::finish<bool>(guard, true);
  };
  const std::optional<bool> result = co_await BottomSheet::show<bool>(context, sheet);
  // Closing the sheet without a result leaves the optional empty, which counts as not signed in.
  co_return result.value_or(false);
}

StudentLoginSheet::StudentLoginSheet(std::function<void()> onSuccess, QWidget *parent)
    : QWidget(parent), onSuccess_(std::move(onSuccess)) {
  setObjectName(QStringLiteral("studentLoginSheet"));
  setLayoutDirection(Qt::RightToLeft);
  setMaximumWidth(maxWidth);
  // Read once and kept for the life of the sheet. It has to be set before buildHeader(), which
  // picks the title by it.
  cloudAccount_ = StudentAuthService::isCloudLoggedIn();
  const auto profile = StudentAuthService::currentStudentNotifier().value();

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 12, 20, 20);
  layout->setSpacing(8);
  layout->addWidget(buildHeader());

  auto *gradeCaption = new QLabel(QStringLiteral(u"الصف الدراسي (لتخصيص التطبيق بالكامل) *"), this);
  setStyleRole(gradeCaption, StyleRole::secondaryText);
  layout->addWidget(gradeCaption);
  gradeChoice_ = new QComboBox(this);
  gradeChoice_->setObjectName(QStringLiteral("gradeChoice"));
  for (const GradeOption &option : allGradeOptions()) {
    gradeChoice_->addItem(option.gradeTitle + QStringLiteral(" (") + option.stageTitle + QStringLiteral(")"));
  }
  const int initial = initialGradeIndex();
  grade_ = allGradeOptions().at(initial);
  // The index is set before the signal is connected. A combo box also changes its index when the
  // first item is added, and refresh() would then reach labels and buttons that do not exist yet.
  gradeChoice_->setCurrentIndex(initial);
  connect(gradeChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // A combo box reports -1 when nothing is selected; the last valid grade is kept then.
    if (index < 0 || index >= allGradeOptions().size()) return;
    grade_ = allGradeOptions().at(index);
    // The texts of the save and Google buttons contain the short label of the grade, so a new
    // choice has to redraw them.
    refresh();
  });
  layout->addWidget(gradeChoice_);

  name_ = labelledField(layout, QStringLiteral("nameField"), QStringLiteral(u"اسم الطالب *"), this,
                        QStringLiteral(u"مثال: أحمد محمود"));
  // Refused with its counts when sent (StudentProfile::nameRefusal), kept as typed.
  typed_length::sayLimit(name_, kStudentNameMaxChars, QStringLiteral(u"اسم الطالب"));
  auto *pair = new QHBoxLayout;
  auto *governorateColumn = new QVBoxLayout;
  governorate_ = labelledField(governorateColumn, QStringLiteral("governorateField"),
                               QStringLiteral(u"المحافظة (اختياري)"), this, QStringLiteral(u"مثال: القاهرة"));
  auto *phoneColumn = new QVBoxLayout;
  parentPhone_ =
      leftToRight(labelledField(phoneColumn, QStringLiteral("parentPhoneField"),
                                QStringLiteral(u"واتساب ولي الأمر (اختياري)"), this, QStringLiteral("01xxxxxxxxx")));
  // This hint shapes an on-screen keyboard and does not keep letters out, so typedDetailsFit()
  // still checks the number.
  parentPhone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  pair->addLayout(governorateColumn, 1);
  pair->addLayout(phoneColumn, 1);
  layout->addLayout(pair);

  emailFields_ = buildEmailFields();
  layout->addWidget(emailFields_);

  errorLabel_ = new ErrorLine(this);
  errorLabel_->setObjectName(QStringLiteral("errorLabel"));
  layout->addWidget(errorLabel_);
  layout->addWidget(buildActions());
  // Fixing a field drops the last error at once.
  for (QLineEdit *edit : {name_, email_, password_}) {
    // textEdited is sent for typing and not for setText(), so filling the fields from code does
    // not pass through here. An empty error_ is left alone, which spares a refresh() on each
    // keystroke.
    connect(edit, &QLineEdit::textEdited, this, [this] {
      if (!error_.isEmpty()) setError(QString());
    });
  }

  // A profile can exist without a cloud sign-in, as after a quick save. The fields are filled in
  // that case too, and the sign-in buttons stay on offer below them.
  if (profile) {
    name_->setText(profile->displayName);
    governorate_->setText(profile->governorate);
    parentPhone_->setText(profile->parentPhone);
    email_->setText(profile->email);
  }
  setStyleRole(saveButton_, StyleRole::success);
  // The first drawing comes last: it needs the header's choice, the e-mail fields, the error line
  // and the buttons to be in place.
  refresh();
}

// The title is chosen here once from cloudAccount_, and refresh() does not change it.
QWidget *StudentLoginSheet::buildHeader() {
  auto *header = new QWidget(this);
  auto *row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  auto *badge = new QLabel(header);
  badge->setPixmap(Icons::pixmap(QStringLiteral("school"), AppTheme::current().primary, 30));
  row->addWidget(badge);
  auto *texts = new QVBoxLayout;
  auto *title = new QLabel(
      cloudAccount_ ? QStringLiteral(u"تعديل بيانات حساب الطالب وصفّه") : QStringLiteral(u"تسجيل دخول حساب الطالب"),
      header);
  title->setObjectName(QStringLiteral("title"));
  setTextRole(title, TextRole::title);
  texts->addWidget(title);
  auto *subtitle = new QLabel(QStringLiteral(u"يُخصَّص التطبيق بالكامل تلقائياً وفق الصف الدراسي الذي تختاره"), header);
  subtitle->setWordWrap(true);
  setStyleRole(subtitle, StyleRole::secondaryText);
  texts->addWidget(subtitle);
  row->addLayout(texts, 1);
  auto *close = new QToolButton(header);
  close->setObjectName(QStringLiteral("closeButton"));
  close->setText(QStringLiteral(u"✕"));
  close->setAccessibleName(QStringLiteral(u"إغلاق"));
  // Ends the sheet with an explicit false, the same answer that show() gives for a sheet closed
  // without a result.
  connect(close, &QToolButton::clicked, this, [this] { BottomSheet::finish<bool>(this, false); });
  row->addWidget(close, 0, Qt::AlignTop);
  return header;
}

// The chips and both fields share one parent widget, so refresh() shows or hides them with a
// single call. What was typed stays in the fields while they are hidden.
QWidget *StudentLoginSheet::buildEmailFields() {
  auto *view = new QWidget(this);
  auto *column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  accountChips_ = new ChoiceChips({QStringLiteral(u"حساب جديد"), QStringLiteral(u"لدي حساب بالفعل")},
                                  ChoiceChips::Mode::single, view);
  accountChips_->setObjectName(QStringLiteral("accountChips"));
  accountChips_->setSelected({0});
  accountChips_->fillWidthEqually();
  connect(accountChips_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &indexes) {
    // Index 0 is the new account and index 1 the existing one. An empty selection falls back to 0
    // and so counts as a new account.
    newAccount_ = indexes.value(0, 0) == 0;
    refresh();
  });
  column->addWidget(accountChips_);
  email_ = leftToRight(labelledField(column, QStringLiteral("emailField"), QStringLiteral(u"البريد الإلكتروني"), view));
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  password_ = leftToRight(labelledField(column, QStringLiteral("passwordField"), QStringLiteral(u"كلمة المرور"), view));
  password_->setEchoMode(QLineEdit::Password);
  return view;
}

// Creates the buttons for the three uses at once; refresh() then decides which of them are
// visible. Those created without a text get it there too, since it depends on the grade, on busy_
// or on newAccount_.
QWidget *StudentLoginSheet::buildActions() {
  auto *view = new QWidget(this);
  auto *column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  auto button = [view](const QString &objectName) {
    auto *b = new QPushButton(view);
    b->setObjectName(objectName);
    b->setMinimumHeight(44);
    b->setCursor(Qt::PointingHandCursor);
    return b;
  };
  saveButton_ = button(QStringLiteral("saveButton"));
  // Editing a cloud account goes through the same quickSave() as the quick profile button, so a
  // change to that method affects both.
  connect(saveButton_, &QPushButton::clicked, this, [this] { runDetached(quickSave()); });
  column->addWidget(saveButton_);

  googleButton_ = button(QStringLiteral("googleButton"));
  connect(googleButton_, &QPushButton::clicked, this, [this] { runDetached(signInWithGoogle()); });
  column->addWidget(googleButton_);
  auto *row = new QHBoxLayout;
  emailEntry_ = button(QStringLiteral("emailEntryButton"));
  emailEntry_->setText(QStringLiteral(u"بالبريد الإلكتروني"));
  connect(emailEntry_, &QPushButton::clicked, this, [this] {
    emailMode_ = true;
    refresh();
  });
  quickButton_ = button(QStringLiteral("quickButton"));
  quickButton_->setText(QStringLiteral(u"دخول سريع بالاسم"));
  connect(quickButton_, &QPushButton::clicked, this, [this] { runDetached(quickSave()); });
  // The other two ways in stand below the main one: e-mail outlined, the quick profile tonal.
  applyAccentLook(emailEntry_, AppTheme::current().primary, AccentLook::outlined);
  applyAccentLook(quickButton_, AppTheme::current().primary, AccentLook::tinted);
  row->addWidget(emailEntry_);
  row->addWidget(quickButton_);
  column->addLayout(row);

  emailButton_ = button(QStringLiteral("emailButton"));
  connect(emailButton_, &QPushButton::clicked, this, [this] { runDetached(signInWithEmail()); });
  column->addWidget(emailButton_);
  // Enter in the e-mail or password field presses the e-mail button. The name and phone fields are
  // not included, as they are also shown when that button is hidden.
  keyboard_press::enterPresses(emailButton_, {email_, password_});
  backToGoogle_ = button(QStringLiteral("backToGoogleButton"));
  backToGoogle_->setText(QStringLiteral(u"العودة للدخول بحساب Google"));
  setStyleRole(backToGoogle_, StyleRole::text);
  connect(backToGoogle_, &QPushButton::clicked, this, [this] {
    emailMode_ = false;
    refresh();
  });
  column->addWidget(backToGoogle_);
  return view;
}

// Redraws the form from the state, and is the single place where the buttons are shown, hidden or
// enabled. A cloud account sees the save button alone; otherwise emailMode_ picks either the
// e-mail fields with their two buttons or the Google, e-mail entry and quick buttons. With
// cloudAccount_ set, emailMode_ has no effect, even when show() was asked to start with e-mail.
void StudentLoginSheet::refresh() {
  const bool email = !cloudAccount_ && emailMode_;
  const bool google = !cloudAccount_ && !emailMode_;
  emailFields_->setVisible(email);
  saveButton_->setVisible(cloudAccount_);
  saveButton_->setText(busy_ ? QStringLiteral(u"جارٍ الحفظ...")
                             : QStringLiteral(u"حفظ التعديلات وتخصيص ") + grade_.shortLabel);
  googleButton_->setVisible(google);
  emailEntry_->setVisible(google);
  quickButton_->setVisible(google);
  googleButton_->setText(busy_ ? QStringLiteral(u"جارٍ الاتصال بـ Google...")
                               : QStringLiteral(u"تسجيل الدخول بحساب Google وتخصيص ") + grade_.shortLabel);
  // While the browser sign-in runs, the wait mark stands where the Google mark was.
  googleButton_->setIcon(
      Icons::icon(busy_ ? QStringLiteral("progress") : QStringLiteral("google"), AppTheme::current().onBrand));
  emailButton_->setVisible(email);
  backToGoogle_->setVisible(email);
  // busy_ goes before newAccount_, so the waiting text replaces both of the other wordings.
  emailButton_->setText(busy_         ? QStringLiteral(u"جارٍ الدخول...")
                        : newAccount_ ? QStringLiteral(u"إنشاء حساب طالب وتخصيص الصف")
                                      : QStringLiteral(u"تسجيل الدخول وتخصيص الصف"));
  // Hidden buttons are switched off as well, so a running request leaves no second way to start
  // one, whichever mode the form is in.
  for (QPushButton *action : {saveButton_, googleButton_, emailEntry_, quickButton_, emailButton_, backToGoogle_}) {
    action->setEnabled(!busy_);
  }
  errorLabel_->setMessage(error_);
}

void StudentLoginSheet::setBusy(bool busy) {
  busy_ = busy;
  refresh();
}

void StudentLoginSheet::setError(const QString &text) {
  error_ = text;
  refresh();
}

// Checks what can be judged without waiting, and shows the reason itself, so a caller just stops
// on false. The name goes first and its refusal hides that of the number: with both wrong, the
// student sees the number's message after correcting the name.
bool StudentLoginSheet::typedDetailsFit() {
  // The typed name stays as it is for the student to shorten.
  QString refusal = StudentProfile::nameRefusal(name_->text().trimmed());
  // The parent's number may be left empty; one with a letter in it is not guessed at.
  if (refusal.isEmpty()) refusal = typed_phone::refusalIfTyped(QStringLiteral(u"رقم ولي الأمر"), parentPhone_->text());
  if (!refusal.isEmpty()) setError(refusal);
  return refusal.isEmpty();
}

// Asks whether the name may be shown and puts a refusal on the form. An empty name passes, because
// the sign-ins accept a form without one; quickSave() turns it away before it gets here. False can
// also mean that the sheet is gone, so callers must not touch members after it without testing
// their own pointer.
QCoro::Task<bool> StudentLoginSheet::nameIsFree() {
  QPointer<StudentLoginSheet> self(this);
  const QString name = name_->text().trimmed();
  if (name.isEmpty()) co_return true;
  const QString refusal = co_await shown_name_policy::refusalFor(name, QString());
  if (!self) co_return false;
  if (!refusal.isEmpty()) setError(refusal);
  co_return refusal.isEmpty();
}

QCoro::Task<> StudentLoginSheet::signInWithGoogle() {
  QPointer<StudentLoginSheet> self(this);
  // The order matters: the local check runs first, so a bad field costs no wait, and self is
  // tested after the wait, before the sheet is used again. A refusal has already put its message
  // on the form.
  if (!typedDetailsFit() || !co_await nameIsFree() || !self) co_return;
  if (!google_sign_in::available()) {
    setError(google_sign_in::notSetUpMessage());
    co_return;
  }
  // Cleared directly, not through setError(), since setBusy() redraws the form in the next line
  // anyway.
  error_.clear();
  setBusy(true);
  try {
    const auto profile = co_await StudentAuthService::signInWithGoogle(
        name_->text().trimmed(), grade_, governorate_->text().trimmed(), parentPhone_->text().trimmed());
    if (!self) co_return;
    if (profile) {
      // busy_ is still set here, so the buttons stay off while the sheet is being closed.
      if (onSuccess_) onSuccess_();
      co_return;
    }
    // No profile and no exception means that nobody was signed in; the form becomes usable again
    // without an error message.
    setBusy(false);
  } catch (...) {
    // Any failure of the sign-in is the same to the student: it did not happen, try again.
    qCWarning(lcStudentScreens).noquote()
        << "StudentLoginSheet.signInWithGoogle error:" << logging::describe(std::current_exception())
        << "(shown: try again)";
    if (!self) co_return;
    // Set directly because setError() redraws the form, so the message and the enabled buttons
    // appear together.
    busy_ = false;
    setError(QStringLiteral(u"تعذر تسجيل الدخول بحساب Google حالياً. حاول مجدداً."));
  }
}

QCoro::Task<> StudentLoginSheet::signInWithEmail() {
  QPointer<StudentLoginSheet> self(this);
  const QString email = email_->text().trimmed();
  // The password is taken as typed, unlike the trimmed e-mail address, because spaces at its ends
  // can belong to it.
  const QString password = password_->text();
  // A rough check before the service is asked: an address with an @ and a password of 6 characters
  // pass, while 5 characters are turned away here. Whether the address exists is not decided at
  // this point.
  if (!email.contains(QLatin1Char('@')) || password.size() < kMinimumPasswordLength) {
    setError(QStringLiteral(u"يرجى إدخال بريد إلكتروني صحيح وكلمة مرور من 6 أحرف على الأقل."));
    co_return;
  }
  if (!typedDetailsFit() || !co_await nameIsFree() || !self) co_return;
  error_.clear();
  setBusy(true);
  try {
    const auto profile =
        co_await StudentAuthService::signInWithEmail(name_->text().trimmed(), email, governorate_->text().trimmed(),
                                                     grade_, newAccount_, parentPhone_->text().trimmed(), password);
    if (!self) co_return;
    if (profile) {
      // A new account on this computer's own store is verified with the code from the outbox.
      if (newAccount_ && email_verification::codeIsPastedByHand()) {
        co_await email_verification::askForCode(this, email);
        // The dialog can stay open for long, so the sheet is tested again before its callback is
        // used.
        if (!self) co_return;
      }
      if (onSuccess_) onSuccess_();
      co_return;
    }
    setBusy(false);
  } catch (...) {
    // Any failure: its sentence for the student comes from the failure boundary.
    qCWarning(lcStudentScreens).noquote()
        << "StudentLoginSheet.signInWithEmail error:" << logging::describe(std::current_exception());
    if (!self) co_return;
    busy_ = false;
    // std::current_exception() refers to the caught failure only inside this block, so the text
    // has to be made here. Unlike the Google sign-in, the message depends on what went wrong.
    setError(studentEmailSignInErrorText(std::current_exception()));
  }
}

// Saves the profile from the grade, the name and the two optional fields; the e-mail and password
// fields play no part. The name is required here, whereas both sign-ins let an empty one through.
QCoro::Task<> StudentLoginSheet::quickSave() {
  QPointer<StudentLoginSheet> self(this);
  const QString name = name_->text().trimmed();
  if (name.isEmpty()) {
    setError(QStringLiteral(u"يرجى كتابة اسم الطالب أولاً."));
    co_return;
  }
  if (!typedDetailsFit() || !co_await nameIsFree() || !self) co_return;
  error_.clear();
  setBusy(true);
  co_await StudentAuthService::saveQuickStudentProfile(grade_, name, governorate_->text().trimmed(),
                                                       parentPhone_->text().trimmed());
  // The callback is a member of the sheet, so the sheet has to be tested first; if it was
  // destroyed while the profile was being saved, nothing is left to close.
  if (self && onSuccess_) onSuccess_();
}

#include "moc_student_login_sheet.cpp"
