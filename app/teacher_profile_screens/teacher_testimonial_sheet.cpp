#include "teacher_profile_screens/teacher_testimonial_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "community/teacher_moderation_service.h"
#include "community/writer_identity.h"
#include "community_screens/community_widgets.h"
#include "platform/core/text_limits.h"
#include "platform/ui/rating_stars.h"
#include "platform/ui/text_length_counter.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/snack_bar.h"
#include "services_ui/verified_voice.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_profile/teacher_testimonial.h"
#include "teacher_profile_screens/teacher_profile_screens_log.h"

namespace {
class TestimonialSheet : public QWidget {
 public:
  TestimonialSheet(const QString &teacherName, TeacherTestimonialDraft draft) : draft_(std::move(draft)) {
    setLayoutDirection(Qt::RightToLeft);
    setObjectName(QStringLiteral("testimonialSheet"));
    QVBoxLayout *column = nullptr;
    QWidget *panel = community_ui::sheetPanel(
        QStringLiteral(u"اكتب كلمة شكر أو تقييم لـ ") + TeachersService::formatAttribution(teacherName), &column);
    (new QVBoxLayout(this))->addWidget(panel);
    layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(community_ui::wrappedText(QStringLiteral(u"تقييمك للأستاذ والمذكرات:"), panel, TextRole::label));
    stars_ = new RatingStars(5, panel);
    stars_->setObjectName(QStringLiteral("testimonialStarPicker"));
    stars_->setStarSize(28);
    stars_->setPickable(true);
    stars_->setFilled(draft_.rating);
    connect(stars_, &RatingStars::rated, this, [this](int stars) { draft_.rating = stars; });
    column->addWidget(stars_, 0, Qt::AlignRight | Qt::AlignAbsolute);
    // Never a typed name: the page reads the writer's own profile's name beside its words.
    name_ = community_ui::caption(QString(), panel);
    name_->setObjectName(QStringLiteral("testimonialName"));
    column->addWidget(name_);
    if (!draft_.writerIsTeacher) {
      column->addWidget(community_ui::caption(QStringLiteral(u"الصف الدراسي"), panel));
      grade_ = new QComboBox(panel);
      grade_->setObjectName(QStringLiteral("testimonialGrade"));
      grade_->addItems(teacher_testimonial::gradeChoices());
      grade_->setCurrentText(draft_.grade);
      connect(grade_, &QComboBox::currentTextChanged, this, [this](const QString &grade) {
        draft_.grade = grade;
        showName();
      });
      column->addWidget(grade_);
    }
    showName();
    column->addWidget(community_ui::caption(QStringLiteral(u"رأيك في الشرح والمذكرات أو كلمة شكر للأستاذ"), panel));
    message_ = new QPlainTextEdit(panel);
    message_->setObjectName(QStringLiteral("testimonialMessage"));
    message_->setPlaceholderText(QStringLiteral(u"مثال: شكراً يا مستر مذكراتك ممتازة والشرح مبسط جداً..."));
    message_->setFixedHeight(message_->fontMetrics().lineSpacing() * 3 + 18);
    column->addWidget(message_);
    column->addWidget(new TextLengthCounter(message_, kTestimonialMessageMaxChars, panel), 0, Qt::AlignLeft);
    auto *publish = community_ui::filledButton(QStringLiteral(u"نشر الكلمة والتقييم"), panel);
    publish->setObjectName(QStringLiteral("publishTestimonial"));
    column->addWidget(publish);
    connect(publish, &QPushButton::clicked, this, [this] {
      if (message_->toPlainText().trimmed().isEmpty()) {
        SnackBar::show(QStringLiteral(u"يرجى كتابة رسالتك أو تقييمك أولاً"), SnackBarKind::error);
        return;
      }
      const QString refusal = text_limits::refusal(QStringLiteral(u"الرسالة"), message_->toPlainText().trimmed(),
                                                   kTestimonialMessageMaxChars);
      if (!refusal.isEmpty()) {
        SnackBar::show(refusal, SnackBarKind::error);
        return;
      }
      draft_.message = message_->toPlainText();
      if (grade_) draft_.grade = grade_->currentText();
      BottomSheet::finish<TeacherTestimonialDraft>(this, draft_);
    });
  }

 private:
  void showName() {
    name_->setText(QStringLiteral(u"تظهر كلمتك باسم: ") + teacher_testimonial::studentNameFor(draft_));
  }

  TeacherTestimonialDraft draft_;
  RatingStars *stars_ = nullptr;
  QLabel *name_ = nullptr;
  QComboBox *grade_ = nullptr;
  QPlainTextEdit *message_ = nullptr;
};
}  // namespace

namespace teacher_testimonial_sheet {
QCoro::Task<bool> open(QWidget *context, TestimonialPage page) {
  QPointer<QWidget> guard(context);
  const bool blocked =
      co_await TeacherModerationService::isMeBlockedByTeacher(page.pageKey, page.teacherName, page.teacherUid);
  if (!guard) co_return false;
  if (blocked) {
    SnackBar::show(QStringLiteral(u"لا يمكنك كتابة تقييم على صفحة هذا المعلم حالياً"), SnackBarKind::error);
    co_return false;
  }
  const TestimonialWriter writer = TeacherTestimonialStore::currentWriter();
  if (writer.guest) {
    SnackBar::show(TeacherTestimonialStore::signInSentence());
    co_return false;
  }
  // A testimonial counts in the page's rating: it takes a verified address.
  const bool unverified = co_await verified_voice::waitsForVerification(context);
  if (!guard || unverified) co_return false;
  const bool written = co_await TeacherTestimonialStore::hasWritten(writer, page.pageKey);
  if (!guard) co_return false;
  if (written) {
    SnackBar::show(QStringLiteral(u"لقد نشرت كلمتك على صفحة هذا المعلم من قبل"));
    co_return false;
  }

  TeacherTestimonialDraft draft;
  draft.pageKey = page.pageKey;
  draft.teacherName = page.teacherName;
  draft.teacherUid = page.teacherUid;
  draft.grade = QStringLiteral(u"الصف الثالث الثانوي");
  // The writer's name, mark and role as its own stored profile has them, which the store compares.
  draft.writerIsTeacher = TeacherAuthService::currentProfileNotifier().value().has_value();
  const WriterIdentity me = co_await writer_identity::of(writer.uid, draft.writerIsTeacher);
  if (!guard) co_return false;
  draft.studentName = me.name;
  draft.nameClaimed = me.claimed;
  if (draft.writerIsTeacher) draft.grade = teacher_testimonial::teacherGrade();
  const auto filled =
      co_await BottomSheet::show<TeacherTestimonialDraft>(context, new TestimonialSheet(page.teacherName, draft));
  if (!filled) co_return false;
  try {
    const QString id = co_await TeacherTestimonialStore::publish(*filled, writer);
    InteractionNotice notice;
    notice.teacherUid = page.teacherUid;
    notice.postId = id;
    notice.teacherKey = page.pageKey;
    notice.teacherName = page.teacherName;
    notice.type = QStringLiteral("testimonial");
    notice.commentOrReviewText = filled->message.trimmed();
    runDetached(TeacherModerationService::notifyTeacherInteraction(notice));
  } catch (const std::exception &) {
    if (guard)
      SnackBar::show(QStringLiteral(u"تعذر إرسال التقييم: ") +
                         cloud_error_text::forCurrentFailure(lcTeacherProfileScreens(),
                                                             QStringLiteral("TeacherTestimonialSheet send")),
                     SnackBarKind::error);
    co_return false;
  }
  if (guard) SnackBar::show(QStringLiteral(u"تم نشر كلمتك وتقييمك بنجاح، شكراً لك"), SnackBarKind::success);
  co_return true;
}
}  // namespace teacher_testimonial_sheet
