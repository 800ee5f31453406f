/*
 * Asks for a student code, a star rating and a comment, and submits them as a review of one
 * teacher. The static entry point builds the dialog and awaits its result, while the publish
 * button starts a detached coroutine that checks the code, locks the buttons and awaits the store.
 * Success closes the dialog with true and runs the caller's callback; a failure leaves it open
 * with the typed text intact and the reason shown, so the user can try again. That coroutine can
 * outlive the dialog, so after its await it may touch members only once the guarded pointer is
 * found non-null.
 */
#include "booking_screens/verified_review_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "booking/verified_reviews.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/user_facing_error.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/rating_stars.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/text_role.h"
#include "students/student_auth_service.h"
#include "booking_screens/booking_screens_log.h"

VerifiedReviewDialog::VerifiedReviewDialog(QString teacherUid, const QString &initialCode,
                                           std::function<void()> published, QWidget *parent)
    : QDialog(parent), teacherUid_(std::move(teacherUid)), published_(std::move(published)) {
  setObjectName(QStringLiteral("verifiedReviewDialog"));
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral(u"أضف تقييمك الموثّق للمعلم"));
  auto *column = new QVBoxLayout(this);
  column->addWidget(textLabel(QStringLiteral(u"★ أضف تقييمك الموثّق للمعلم"), TextRole::title, this));
  column->addWidget(
      textLabel(QStringLiteral(u"لضمان مصداقية التقييمات، يُشترط إدخال كود قيد الطالب المسجّل لدى المعلم (ST-xxxx)."),
                TextRole::body, this, true));
  column->addWidget(textLabel(QStringLiteral(u"كود قيد الطالب (ST-xxxx) *"), TextRole::label, this));
  code_ = new QLineEdit(initialCode, this);
  code_->setObjectName(QStringLiteral("reviewCode"));
  code_->setPlaceholderText(QStringLiteral("ST-1024"));
  // The dialog runs right to left, but a code such as ST-1024 has to read left to right.
  code_->setLayoutDirection(Qt::LeftToRight);
  code_->setAlignment(Qt::AlignCenter);
  column->addWidget(code_);
  stars_ = new RatingStars(5, this);
  stars_->setObjectName(QStringLiteral("reviewStars"));
  stars_->setStarSize(26);
  stars_->setPickable(true);
  connect(stars_, &RatingStars::rated, this, &VerifiedReviewDialog::setRating);
  column->addWidget(stars_, 0, Qt::AlignHCenter);
  column->addWidget(textLabel(QStringLiteral(u"رأيك في أسلوب الشرح والمتابعة"), TextRole::label, this));
  comment_ = new QPlainTextEdit(this);
  comment_->setObjectName(QStringLiteral("reviewComment"));
  comment_->setPlaceholderText(QStringLiteral(u"شارك تجربتك لمساعدة الطلاب وأولياء الأمور..."));
  // Caps the box at about three lines of text: with a line spacing of 20 pixels, 3 * 20 + 16 gives
  // 76.
  comment_->setMaximumHeight(comment_->fontMetrics().lineSpacing() * 3 + 16);
  column->addWidget(comment_);
  error_ = textLabel(QString(), TextRole::caption, this, true);
  error_->setObjectName(QStringLiteral("reviewError"));
  setAccentText(error_, QColor(ThemeAccents::alertRed));
  error_->hide();
  column->addWidget(error_);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new QPushButton(QStringLiteral(u"إلغاء"), this);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  publish_ = new QPushButton(QStringLiteral(u"نشر التقييم"), this);
  publish_->setObjectName(QStringLiteral("reviewPublish"));
  applyAccentLook(publish_, QColor(ThemeAccents::emerald), AccentLook::filled);
  connect(publish_, &QPushButton::clicked, this, [this] { runDetached(publish()); });
  buttons->addWidget(cancel_);
  buttons->addWidget(publish_);
  column->addLayout(buttons);
  // Paints the starting rating, since the stars otherwise change only after a pick.
  showStars();
  resize(460, sizeHint().height());
}

void VerifiedReviewDialog::setRating(int stars) {
  // Keeps the rating within 1 to 5 whatever the widget reports: 0 becomes 1 and 7 becomes 5.
  rating_ = std::clamp(stars, 1, 5);
  showStars();
}

void VerifiedReviewDialog::showStars() { stars_->setFilled(rating_); }

QCoro::Task<> VerifiedReviewDialog::publish() {
  // Stops a second submission while one is still awaiting its answer.
  if (busy_) co_return;
  const QPointer<VerifiedReviewDialog> self(this);
  // The normalized code serves only this emptiness test; the text is submitted as typed. The
  // comment isn't checked here, so an empty one is passed on too.
  if (verified_reviews::normalizeCode(code_->text()).isEmpty()) {
    error_->setText(QStringLiteral(u"يرجى إدخال كود الطالب (ST-xxxx) أولاً."));
    error_->show();
    co_return;
  }
  busy_ = true;
  error_->hide();
  publish_->setText(QStringLiteral(u"جارٍ النشر..."));
  publish_->setEnabled(false);
  cancel_->setEnabled(false);
  // Kept here: the dialog may be dismissed (and gone) before the store answers.
  const std::function<void()> published = published_;
  // Carries the outcome past the try block: still empty afterwards means the review was accepted.
  QString failure;
  try {
    co_await verified_reviews::submit(teacherUid_, code_->text(), rating_, comment_->toPlainText());
  } catch (const UserFacingError &refused) {
    qCInfo(lcBookingScreens).noquote() << "VerifiedReviewDialog.publish refused:" << refused.sentence();
    failure = refused.sentence();
  } catch (...) {
    // Any failure is told alike: logged, and the user reads its sentence.
    failure = QStringLiteral(u"تعذر حفظ التقييم حالياً: ") +
              cloud_error_text::forCurrentFailure(lcBookingScreens(), QStringLiteral("VerifiedReviewDialog publish"));
  }
  if (self) {
    busy_ = false;
    publish_->setText(QStringLiteral(u"نشر التقييم"));
    publish_->setEnabled(true);
    cancel_->setEnabled(true);
    if (failure.isEmpty()) {
      DialogHelper::finish<bool>(this, true);
    } else {
      error_->setText(failure);
      error_->show();
    }
  }
  // Sits outside the guard and uses only locals, so the caller still hears of a stored review when
  // the dialog was dismissed during the wait.
  if (failure.isEmpty() && published) published();
}

QCoro::Task<bool> VerifiedReviewDialog::ask(QWidget *parent, QString teacherUid, std::function<void()> published) {
  // A blank teacher id yields false without showing a dialog, and the callback never runs.
  if (teacherUid.trimmed().isEmpty()) co_return false;
  const auto &student = StudentAuthService::currentStudentNotifier().value();
  // Prefills the signed-in student's linked code; with nobody signed in the field starts empty and
  // the code is typed by hand.
  const QString code = student ? student->linkedStudentCode.trimmed() : QString();
  const std::optional<bool> closedPublished = co_await DialogHelper::ask<bool>(
      new VerifiedReviewDialog(teacherUid.trimmed(), code, std::move(published), parent));
  // Closing without a result, as on cancel, counts as not published.
  co_return closedPublished.value_or(false);
}

#include "moc_verified_review_dialog.cpp"
