/*
 * Builds a right-to-left screen with two pages: a form that collects a teacher's PDF with its
 * details and uploads it, and a live list of what the teacher sent before. The constructor makes
 * both pages first and only then fills in the signed-in profile, whose changes it goes on
 * following. Picking a file checks its content and stores its path, while pressing send runs a
 * chain of checks, from sign-in and email to the fields and the file, before the upload starts.
 * The members uploading_ and progressValue_ drive the progress bar and lock the file and send
 * buttons. Waiting work runs in coroutines that hold the screen through a QPointer, because it can
 * be destroyed while they are suspended.
 */
#include "library_screens/teacher_publish_screen.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include "library/smart_classifier.h"
#include "library_screens/library_app_bar.h"
#include "library_screens/pdf_for_publishing.h"
#include "platform/cloud/file_content.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/file_selector.h"
#include "platform/core/platform_services.h"
#include "platform/core/theme_accents.h"
#include "services/teacher_branding_preference_keys.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"
#include "platform/ui/note_label.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/tile_look.h"
#include "services/grade_option.h"
#include "teacher_accounts_ui/claim_teacher_profile_dialog.h"
#include "services_ui/email_verification_dialog.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_accounts_ui/teacher_edit_profile_sheet.h"
#include "teacher_accounts_ui/teacher_login_sheet.h"
#include "teacher_accounts/teacher_submission_service.h"
#include "services/device_state_scope.h"
#include "platform/ui/style_role.h"
#include "library_screens/library_screens_log.h"
#include "platform/ui/typed_length.h"
#include "platform/core/text_limits.h"

namespace {

// Width in pixels from which the paired form rows stand side by side: at 419 they are still
// stacked, at 420 they share a line.
constexpr int kSideBySideWidth = 420;

QLabel *bold(const QString &text, QWidget *parent = nullptr) { return textLabel(text, TextRole::label, parent, true); }

struct StatusLook {
  QString icon, text;
  QColor colour;
};

// Pending leaves the switch by break and shares the final return, so a value outside the enum also
// reads as under review. With no default label, the compiler can warn when a new status is added
// without a look of its own.
StatusLook statusLook(SubmissionStatus status) {
  switch (status) {
    case SubmissionStatus::approved:
      return {QStringLiteral(u"✔"), QStringLiteral(u"تم النشر بنجاح"), QColor(ThemeAccents::mint)};
    case SubmissionStatus::rejected:
      return {QStringLiteral(u"✖"), QStringLiteral(u"مرفوضة"), QColor(ThemeAccents::alertRed)};
    case SubmissionStatus::pending:
      break;
  }
  return {QStringLiteral(u"⏳"), QStringLiteral(u"قيد المراجعة"), QColor(ThemeAccents::gold)};
}

// The file box: quiet until a file is chosen, then framed in the success colour.
void styleFileBox(QPushButton *box, bool chosen) { applyTileLook(box, chosen, AppTheme::current().success, 12); }

QLabel *badgeChip(const QString &text, QWidget *parent) {
  return new StatusChip(
      text, [](const ThemeColors &c) { return c.primary; }, parent);
}

// Builds one entry of the list from a single record. The card starts without a parent;
// showSubmissions hands it to the list's layout, which gives it an owner. The look is worked out
// once, so the frame and the status text cannot differ in colour.
QWidget *submissionCard(const TeacherSubmission &s) {
  const StatusLook look = statusLook(s.status);
  // Framed in the colour of its review state.
  auto *card = new CardFrame(nullptr, 14);
  card->setObjectName(QStringLiteral("publishSubmissionCard"));
  card->setFill({});
  card->setBorder(CardFrame::fixed(look.colour), 1.5);
  auto *column = new QVBoxLayout(card);
  auto *top = new QHBoxLayout;
  top->addWidget(bold(s.title, card), 1);
  QLabel *status = textLabel(look.icon + QLatin1Char(' ') + look.text, TextRole::label, card);
  status->setObjectName(QStringLiteral("publishSubmissionStatus"));
  setAccentText(status, look.colour);
  top->addWidget(status);
  column->addLayout(top);
  auto *chips = new QHBoxLayout;
  chips->addWidget(badgeChip(QStringLiteral(u"🏫 ") + s.gradeTitle, card));
  chips->addWidget(badgeChip(QStringLiteral(u"📅 ") + s.term, card));
  chips->addWidget(badgeChip(QStringLiteral(u"🗂 ") + s.materialType, card));
  chips->addStretch();
  column->addLayout(chips);
  // The reason depends only on its own presence, not on the status, and an empty string counts as
  // no reason, so no blank note appears.
  if (s.rejectionReason && !s.rejectionReason->isEmpty()) {
    auto *reason = new NoteLabel(QStringLiteral(u"ⓘ سبب عدم القبول: ") + *s.rejectionReason, card);
    reason->setObjectName(QStringLiteral("publishRejectionReason"));
    reason->setAccent(QColor(ThemeAccents::alertRed));
    reason->setCornerRadius(8);
    column->addWidget(reason);
  }
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(
      new QLabel(QStringLiteral(u"تاريخ الإرسال: ") + TeacherPublishScreen::sentDateText(s.createdAt), card), 1);
  // Either link is enough to show the file as attached; a record with neither just leaves this
  // place empty.
  if (s.directLinkUrl || s.tempDownloadUrl) {
    QLabel *attached = textLabel(QStringLiteral(u"الملف مرفق بنجاح"), TextRole::label, card);
    attached->setObjectName(QStringLiteral("publishFileAttached"));
    setAccentText(attached, QColor(ThemeAccents::mint));
    bottom->addWidget(attached);
  }
  column->addLayout(bottom);
  return card;
}

// A result dialog that does not hold up the caller and goes when closed.
QMessageBox *resultDialog(QMessageBox::Icon icon, const QString &name, const QString &title, const QString &text,
                          const QString &button, QWidget *parent) {
  // Created without standard buttons, so the one added below is the only one. The caller still has
  // to call open(), and must not keep the pointer past closing, since the box deletes itself then.
  auto *box = new QMessageBox(icon, title, text, QMessageBox::NoButton, parent);
  box->setObjectName(name);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->addButton(button, QMessageBox::AcceptRole);
  return box;
}

// The grade preselected in the form and the fallback in submit when the chosen id is not found.
// Without a "p4" entry it takes the first grade, so the list of grades must not be empty.
GradeDef defaultGrade() {
  for (const GradeDef &g : libraryGrades())
    if (g.gradeId == QLatin1String("p4")) return g;
  return libraryGrades().first();
}

}  // namespace

// Built on first use and kept for the whole run, so the returned reference stays valid. submit
// sends the chosen wording itself and not an index, so rewording an entry here changes what new
// submissions carry.
const QStringList &TeacherPublishScreen::terms() {
  static const QStringList list{QStringLiteral(u"الترم الأول"), QStringLiteral(u"الترم الثاني"),
                                QStringLiteral(u"العام بالكامل")};
  return list;
}

const QStringList &TeacherPublishScreen::materialKinds() {
  static const QStringList list{QStringLiteral(u"مذكرة شرح وتدريبات"), QStringLiteral(u"مراجعة نهائية وليلة الامتحان"),
                                QStringLiteral(u"بنك أسئلة وتدريبات"), QStringLiteral(u"امتحانات شهرية وتراكمية"),
                                QStringLiteral(u"كراسة واجب ومتابعة"), QStringLiteral(u"تأسيس وقواعد فونكس")};
  return list;
}

// Divides by 1048576, the bytes in a binary megabyte, and keeps two decimals: 2621440 bytes reads
// as 2.50. The cast comes first so that the division is not done in whole numbers.
QString TeacherPublishScreen::sizeText(qint64 bytes) {
  return QStringLiteral(u"حجم الملف: ") + QString::number(static_cast<double>(bytes) / 1048576.0, 'f', 2) +
         QStringLiteral(u" ميجابايت (اضغط للتغيير)");
}

// Turns the moment into local time before taking the date, so a submission sent late in the
// evening UTC can show the next day further east. Months and days are not padded: 5 January 2026
// gives 2026/1/5.
QString TeacherPublishScreen::sentDateText(const QDateTime &created) {
  const QDate d = created.toLocalTime().date();
  return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}

// The order matters here. The form and the list must exist before the spinner is shown and before
// the profile is copied into the fields, because those calls use list_, teacherName_ and phone_
// without testing them.
TeacherPublishScreen::TeacherPublishScreen(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("teacherPublishScreen"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(libraryAppBar(QStringLiteral(u"مساهمات المعلمين والنشر"), this).bar);
  tabs_ = new ChoiceChips({QStringLiteral(u"⬆ رفع مذكرة جديدة"), QStringLiteral(u"🗃 مساهماتي السابقة")},
                          ChoiceChips::Mode::single, this);
  tabs_->setObjectName(QStringLiteral("publishTabs"));
  tabs_->fillWidthEqually();
  // Selected before the signal is connected: setTab works on pages_, which is only created further
  // down.
  tabs_->setSelected({0});
  connect(tabs_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    // An empty selection is ignored, so the page on show stays as it is.
    if (!picked.isEmpty()) setTab(picked.first());
  });
  outer->addWidget(tabs_);
  pages_ = new QStackedWidget(this);
  auto *formScroll = new QScrollArea(pages_);
  formScroll->setWidgetResizable(true);
  formScroll->setWidget(buildForm());
  // Added first, so the form is page 0 and the list page 1. This has to match the order of the tab
  // labels, as setTab uses one index for both and treats 1 as the list.
  pages_->addWidget(formScroll);
  auto *listScroll = new QScrollArea(pages_);
  listScroll->setWidgetResizable(true);
  auto *listHolder = new QWidget;
  list_ = new QVBoxLayout(listHolder);
  list_->setSpacing(12);
  listScroll->setWidget(listHolder);
  pages_->addWidget(listScroll);
  outer->addWidget(pages_, 1);
  showSubmissionsLoading();

  syncProfileToForm();
  // Runs on later changes of the profile, such as a sign-in from the sheet. The fields are only
  // filled where they are empty, while the account card is rebuilt from scratch.
  TeacherAuthService::currentProfileNotifier().listen(this, [this] {
    syncProfileToForm();
    rebuildAccountCard();
  });
  rebuildAccountCard();
}

int TeacherPublishScreen::tabIndex() const { return pages_->currentIndex(); }

// Reached from the tab chips, from the success dialog and from the empty list's button, so it sets
// both the page and the chips to keep them in step. Going to the list again drops the old
// subscription and starts a new one, with the spinner in between.
void TeacherPublishScreen::setTab(int index) {
  pages_->setCurrentIndex(index);
  tabs_->setSelected({index});
  // The list listens only while it is shown.
  listening_.remove();
  if (index != 1) return;
  // The callbacks hold a QPointer and test it, so an answer that arrives after the screen is gone
  // does nothing.
  QPointer<TeacherPublishScreen> self(this);
  showSubmissionsLoading();
  listening_ = TeacherSubmissionService::streamMySubmissions(
      this,
      [self](const QList<TeacherSubmission> &list) {
        if (self) self->showSubmissions(list);
      },
      // A list that cannot be read shows the empty state, and says why.
      [self](const QString &failure) {
        if (!self) return;
        self->showSubmissions({});
        SnackBar::show(failure, SnackBarKind::error);
      });
}

// Until the first answer of the live list only the spinner shows: an empty state meanwhile
// would tell a teacher with submissions that there are none.
void TeacherPublishScreen::showSubmissionsLoading() {
  clearLayout(list_);
  list_->addWidget(busyView(QStringLiteral("publishListLoading"), nullptr), 1);
}

QWidget *TeacherPublishScreen::buildHero() {
  auto *hero = new CardFrame(nullptr, 16);
  hero->setObjectName(QStringLiteral("publishHero"));
  hero->setFill([](const ThemeColors &c) { return c.brand; });
  hero->setBorder({});
  hero->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  auto *column = new QVBoxLayout(hero);
  auto *top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral(u"🏅 مساهمات معتمدة"), hero));
  top->addStretch();
  top->addWidget(new QLabel(QStringLiteral("2026 / 2027"), hero));
  column->addLayout(top);
  QLabel *heading = textLabel(QStringLiteral(u"انشر مذكرتك وابنِ قاعدة طلابك"), TextRole::headline, hero, true);
  column->addWidget(heading);
  auto *line = new QLabel(
      QStringLiteral(u"منصتك التعليمية الأولى للوصول لآلاف الطلاب وأولياء الأمور في جميع محافظات مصر."), hero);
  line->setWordWrap(true);
  column->addWidget(line);
  // The texts are pointers to string literals, which live as long as the program, so the table can
  // hold them without copying; they become QStrings only when the rows are built.
  const struct {
    const char16_t *icon, *title, *text;
    QRgb accent;
  } incentives[] = {
      {u"🔔", u"إشعار فوري لجميع الطلاب (Push Reach)", u"مذكرتك تصل بإشعار فوري لشاشات هواتف آلاف الطلاب فور نشرها.",
       ThemeAccents::amber},
      {u"🛡", u"توثيق رسمي وحماية الملكية (Verified)", u"صفحة بروفايل موثقة باسمك تجمع كل مذكراتك وتحفظ حقوقك الفكرية.",
       ThemeAccents::emerald},
      {u"💬", u"حجز الدروس والمجموعات (Student Leads)",
       u"روابط واتساب وتليجرام مباشرة ليتواصل معك الطلاب وأولياء الأمور.", ThemeAccents::blue},
  };
  // The three incentives sit together in a box of their own on the banner, each sign in a circle
  // of its colour.
  auto *box = new CardFrame(hero, 12);
  box->setObjectName(QStringLiteral("publishIncentives"));
  box->setFill([](const ThemeColors &c) { return withAlpha(c.onBrand, 0.08); });
  box->setBorder({});
  box->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  auto *rows = new QVBoxLayout(box);
  for (const auto &item : incentives) {
    auto *row = new QHBoxLayout;
    auto *sign = new IconBadge(36, box);
    sign->setAccent(QColor::fromRgba(item.accent), IconBadge::Fill::filled);
    sign->setMark(QString::fromUtf16(item.icon), 16);
    row->addWidget(sign, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(bold(QString::fromUtf16(item.title), box));
    auto *text = new QLabel(QString::fromUtf16(item.text), box);
    text->setWordWrap(true);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    rows->addLayout(row);
  }
  column->addWidget(box);
  return hero;
}

// Wraps a field with its heading and, when asked, a hidden error line that validate later shows.
// The field needs its object name before this call, because the error line is named after it:
// publishTitle gives publishTitleError. Adding the field to the layout also moves it from its
// first parent into the box.
QWidget *TeacherPublishScreen::section(const QString &icon, const QString &label, QWidget *field, QLabel **error) {
  auto *box = new QWidget;
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 4, 0, 4);
  column->addWidget(bold(icon + QStringLiteral("  ") + label, box));
  column->addWidget(field);
  // Fields that validate does not check pass no pointer and so get no error line.
  if (error) {
    *error = new QLabel(box);
    (*error)->setObjectName(field->objectName() + QStringLiteral("Error"));
    setStyleRole((*error), StyleRole::errorText);
    (*error)->hide();
    column->addWidget(*error);
  }
  return box;
}

// Creates the form's fields and leaves them in members for the other methods. The order follows
// the page from top to bottom, but two calls inside also depend on it: setFile needs fileBox_, and
// showUploading needs fileBox_ and both progress widgets.
QWidget *TeacherPublishScreen::buildForm() {
  auto *form = new QWidget;
  auto *column = new QVBoxLayout(form);
  column->setContentsMargins(16, 12, 16, 24);
  column->addWidget(buildHero());
  accountCard_ = new QWidget(form);
  accountCard_->setObjectName(QStringLiteral("publishAccountCard"));
  setStyleRole(accountCard_, StyleRole::card);
  // Unnamed because the card owns it; rebuildAccountCard reaches it through layout() and would
  // have nothing to add its contents to without it.
  new QVBoxLayout(accountCard_);
  column->addWidget(accountCard_);

  title_ = new QLineEdit(form);
  title_->setObjectName(QStringLiteral("publishTitle"));
  title_->setPlaceholderText(QStringLiteral(u"مثال: مذكرة القمة Connect 5 - مراجعة ليلة الامتحان ترم أول"));
  column->addWidget(
      section(QStringLiteral(u"📝"), QStringLiteral(u"1. عنوان المذكرة أو الامتحان"), title_, &titleError_));

  grade_ = new QComboBox(form);
  grade_->setObjectName(QStringLiteral("publishGrade"));
  // The visible text joins title and stage, while the id travels as item data. The icons and
  // submit both look the grade up by that id, so the wording can change freely.
  for (const GradeDef &g : libraryGrades())
    grade_->addItem(g.title + QStringLiteral(" (") + g.stage + QLatin1Char(')'), g.gradeId);
  // Each grade carries its stage's icon in the stage's colour, written to read in either mode; on
  // the highlighted row it takes the highlight's text colour, as the row's words do.
  AppTheme::follow(grade_, [this] {
    const ThemeColors theme = AppTheme::current();
    for (int i = 0; i < grade_->count(); ++i)
      if (const auto g = libraryGradeById(grade_->itemData(i).toString())) {
        QIcon icon = Icons::icon(g->stageIcon(), readableAccent(theme, g->stageColor()));
        // QIcon would otherwise derive the missing modes from the normal picture. Both pixel
        // ratios are supplied so that ordinary and high-density screens each find a picture of
        // their own.
        for (const qreal ratio : {1.0, 2.0})
          for (const QIcon::Mode mode : {QIcon::Active, QIcon::Selected})
            icon.addPixmap(Icons::pixmap(g->stageIcon(), theme.onPrimary, 24, ratio), mode);
        grade_->setItemIcon(i, icon);
      }
  });
  // findData returns -1 for an id that is not in the box; the max turns that into the first entry,
  // where -1 would leave nothing selected.
  grade_->setCurrentIndex(std::max(0, grade_->findData(defaultGrade().gradeId)));
  column->addWidget(section(QStringLiteral(u"🏫"), QStringLiteral(u"2. الصف الدراسي والمرحلة"), grade_));

  term_ = new QComboBox(form);
  term_->setObjectName(QStringLiteral("publishTerm"));
  term_->addItems(terms());
  kind_ = new QComboBox(form);
  kind_->setObjectName(QStringLiteral("publishKind"));
  kind_->addItems(materialKinds());
  termKindRow_ = new QWidget(form);
  // Starts stacked, which suits a narrow window until arrangeForWidth decides. Both paired rows
  // must keep a QBoxLayout, as that method casts to it unchecked.
  auto *termKind = new QBoxLayout(QBoxLayout::TopToBottom, termKindRow_);
  termKind->setContentsMargins(0, 0, 0, 0);
  termKind->addWidget(section(QStringLiteral(u"📅"), QStringLiteral(u"الفصل الدراسي"), term_), 1);
  termKind->addWidget(section(QStringLiteral(u"🗂"), QStringLiteral(u"تصنيف المادة"), kind_), 1);
  column->addWidget(termKindRow_);

  teacherName_ = new QLineEdit(form);
  teacherName_->setObjectName(QStringLiteral("publishTeacherName"));
  typed_length::limit(teacherName_, text_limits::kNameMaxChars, QStringLiteral(u"اسم المعلم"));
  teacherName_->setPlaceholderText(QStringLiteral(u"مثال: مستر أحمد حسن"));
  phone_ = new QLineEdit(form);
  phone_->setObjectName(QStringLiteral("publishPhone"));
  phone_->setPlaceholderText(QStringLiteral("01xxxxxxxxx"));
  // This only advises on-screen keyboards. It does not check the number, and the field may stay
  // empty, so validate leaves it out.
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  namePhoneRow_ = new QWidget(form);
  auto *namePhone = new QBoxLayout(QBoxLayout::TopToBottom, namePhoneRow_);
  namePhone->setContentsMargins(0, 0, 0, 0);
  namePhone->addWidget(
      section(QStringLiteral(u"👤"), QStringLiteral(u"اسم المعلم / المؤلف"), teacherName_, &nameError_), 1);
  namePhone->addWidget(section(QStringLiteral(u"📞"), QStringLiteral(u"واتساب/هاتف (اختياري)"), phone_), 1);
  column->addWidget(namePhoneRow_);

  fileBox_ = new QPushButton(form);
  fileBox_->setObjectName(QStringLiteral("publishFileBox"));
  fileBox_->setMinimumHeight(90);
  connect(fileBox_, &QPushButton::clicked, this, [this] { runDetached(pickFile()); });
  column->addWidget(section(QStringLiteral(u"📄"), QStringLiteral(u"ملف المذكرة (PDF)"), fileBox_));
  // Gives the new box its prompt and its unchosen look by the same path that clears it after a
  // successful upload.
  setFile({});
  // The look is worked out from filePath_ at the moment of the switch, so a chosen file keeps its
  // frame in the new theme.
  AppTheme::onSwitch(fileBox_, [this] { styleFileBox(fileBox_, filePath_.has_value()); });

  notes_ = new QPlainTextEdit(form);
  notes_->setObjectName(QStringLiteral("publishNotes"));
  notes_->setPlaceholderText(QStringLiteral(u"أي تفاصيل أخرى توضح محتوى المذكرة أو إرشادات للطلاب..."));
  // Room for two lines of text plus 18 pixels for the frame and margins: a line spacing of 20
  // gives a height of 58. Longer notes scroll.
  notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 2 + 18);
  column->addWidget(section(QStringLiteral(u"🗒"), QStringLiteral(u"ملاحظات إضافية (اختياري)"), notes_));

  progress_ = new QProgressBar(form);
  progress_->setObjectName(QStringLiteral("publishProgress"));
  progress_->setTextVisible(false);
  progressText_ = new QLabel(form);
  progressText_->setObjectName(QStringLiteral("publishProgressText"));
  progressText_->setAlignment(Qt::AlignCenter);
  column->addWidget(progress_);
  column->addWidget(progressText_);
  // Called here with no upload running, so the bar and its text start hidden. The send button is
  // made after this, which is why showUploading tests for it.
  showUploading();

  auto *notice = new QLabel(
      QStringLiteral(
          u"✅ تخضع جميع المذكرات المرفوعة للمراجعة والتدقيق التربوي قبل نشرها لضمان جودة المحتوى وملاءمته."),
      form);
  notice->setWordWrap(true);
  column->addWidget(notice);
  send_ = new QPushButton(QStringLiteral(u"➤ إرسال المذكرة للمراجعة والاعتماد"), form);
  send_->setObjectName(QStringLiteral("publishSend"));
  connect(send_, &QPushButton::clicked, this, [this] { runDetached(submit()); });
  column->addWidget(send_);
  column->addStretch();
  return form;
}

void TeacherPublishScreen::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The row's own width decides, since the form's margins make it narrower than the screen. The
  // width from the event stands in while the row has none.
  arrangeForWidth(termKindRow_->width() > 0 ? termKindRow_->width() : event->size().width());
}

void TeacherPublishScreen::arrangeForWidth(int width) {
  // In a right-to-left screen Qt mirrors LeftToRight, so the first field of the pair ends up on
  // the right.
  const auto direction = width < kSideBySideWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
  for (QWidget *row : {termKindRow_, namePhoneRow_}) static_cast<QBoxLayout *>(row->layout())->setDirection(direction);
}

// Draws the card for the profile as it is now: a prompt to sign in when there is none, otherwise
// the avatar, name, menu and contact button. It runs once from the constructor and again on
// profile changes.
void TeacherPublishScreen::rebuildAccountCard() {
  // The card's contents are made anew as one widget, so nothing of the last state lingers.
  if (accountContent_) {
    // Hidden at once because deleteLater waits for the event loop. Deleting it directly would be
    // risky, as the change may have been started by a button or menu inside this very widget.
    accountContent_->hide();
    accountContent_->deleteLater();
  }
  accountContent_ = new QWidget(accountCard_);
  accountCard_->layout()->addWidget(accountContent_);
  accountLayout_ = new QVBoxLayout(accountContent_);
  accountLayout_->setContentsMargins(0, 0, 0, 0);
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  auto *row = new QHBoxLayout;
  accountLayout_->addLayout(row);
  if (!profile) {
    auto *lock = new IconBadge(40, accountContent_);
    lock->setAccent(QColor::fromRgba(ThemeAccents::blue));
    lock->setMark(QStringLiteral(u"🔒"), 18);
    row->addWidget(lock);
    auto *texts = new QVBoxLayout;
    texts->addWidget(bold(QStringLiteral(u"تسجيل دخول المعلم مطلوب"), accountContent_));
    texts->addWidget(new QLabel(QStringLiteral(u"سجل دخولك لتأكيد هويتك وحفظ مذكراتك باسمك."), accountContent_));
    row->addLayout(texts, 1);
    auto *login = new QPushButton(QStringLiteral(u"دخول"), accountContent_);
    login->setObjectName(QStringLiteral("publishLogin"));
    connect(login, &QPushButton::clicked, this, [this] {
      // The pointer is passed as a parameter and not captured. The lambda object dies at the end
      // of this statement, while a suspended coroutine keeps copies of its parameters in its own
      // frame; a capture would dangle after the first wait. The other detached lambdas of this
      // screen do the same.
      runDetached([](QPointer<QWidget> self) -> QCoro::Task<> {
        if (self) co_await TeacherLoginSheet::show(self);
      }(this));
    });
    row->addWidget(login);
    return;
  }
  // An address of nothing but spaces counts as no photo, and the first letter of the name is drawn
  // instead, or a fixed letter when the name is empty too.
  if (profile->photoUrl.trimmed().isEmpty()) {
    auto *initial = new IconBadge(44, accountContent_);
    initial->setObjectName(QStringLiteral("publishAvatarInitial"));
    initial->setAccent([](const ThemeColors &c) { return c.brand; }, IconBadge::Fill::filled);
    initial->setMark(profile->displayName.isEmpty() ? QStringLiteral(u"م") : profile->displayName.left(1), 0, true);
    row->addWidget(initial);
  } else {
    row->addWidget(new TeacherAvatarWidget(profile->photoUrl, 22, false, accountContent_));
  }
  auto *texts = new QVBoxLayout;
  auto *name = bold(profile->displayName + QStringLiteral("  ") +
                        (profile->isVerified ? QStringLiteral(u"✔ موثق") : QStringLiteral(u"معلم")),
                    accountContent_);
  texts->addWidget(name);
  texts->addWidget(new QLabel(profile->email, accountContent_));
  row->addLayout(texts, 1);
  auto *menuButton = new QToolButton(accountContent_);
  menuButton->setText(QStringLiteral("⋮"));
  menuButton->setToolTip(QStringLiteral(u"خيارات الحساب"));
  menuButton->setPopupMode(QToolButton::InstantPopup);
  auto *menu = new QMenu(menuButton);
  // Nothing is redrawn here; the listener set up in the constructor does that when the profile
  // changes.
  menu->addAction(QStringLiteral(u"تسجيل الخروج"), this, [] { runDetached(TeacherAuthService::signOut()); });
  menu->addAction(QStringLiteral(u"حذف الحساب وبياناته نهائياً"), this, [this] {
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral(u"حذف حساب المعلم"),
        QStringLiteral(
            u"هل أنت متأكد من رغبتك في حذف حساب المعلم وجميع بياناتك وملفاتك نهائياً؟ هذا الإجراء فوري ولا يمكن التراجع عنه وفقاً لسياسات الخصوصية وحماية البيانات."),
        QMessageBox::NoButton, this);
    box.addButton(QStringLiteral(u"إلغاء"), QMessageBox::RejectRole);
    QPushButton *confirm = box.addButton(QStringLiteral(u"تأكيد الحذف النهائي"), QMessageBox::DestructiveRole);
    // Blocks until the question is answered. Comparing with the confirm button means that
    // cancelling, pressing Escape or closing the window all leave the account alone.
    box.exec();
    if (box.clickedButton() != confirm) return;
    runDetached([](QPointer<TeacherPublishScreen> self) -> QCoro::Task<> {
      // The deletion runs on even if the screen is closed in the meantime; only the message about
      // its result is then dropped.
      const bool deleted = co_await TeacherAuthService::deleteAccount();
      if (!self) co_return;
      SnackBar::show(deleted ? QStringLiteral(u"تم حذف الحساب والبيانات نهائياً بنجاح.")
                             : QStringLiteral(u"تعذر حذف الحساب، يرجى إعادة تسجيل الدخول والمحاولة ثانية."),
                     deleted ? SnackBarKind::success : SnackBarKind::error);
    }(this));
  });
  menuButton->setMenu(menu);
  row->addWidget(menuButton);
  auto *contact =
      new QPushButton(QStringLiteral(u"إدارة بيانات التواصل وحجز الدروس (واتساب / تليجرام)"), accountContent_);
  // The profile is copied into the lambda because the reference above points into the notifier's
  // value, which can change before the button is pressed.
  connect(contact, &QPushButton::clicked, this, [this, p = *profile] {
    runDetached([](QPointer<QWidget> self, TeacherProfile p) -> QCoro::Task<> {
      if (self) co_await TeacherEditProfileSheet::show(self, p);
    }(this, p));
  });
  accountLayout_->addWidget(contact);
  // The offer to link a directory page appears only while no page is linked; afterwards the linked
  // name takes its place.
  if (profile->claimedTeacherName.isEmpty()) {
    auto *claim = new QPushButton(QStringLiteral(u"هل لك مذكرات بالدليل؟  ربط صفحتي بالدليل"), accountContent_);
    setStyleRole(claim, StyleRole::text);
    connect(claim, &QPushButton::clicked, this, [this] {
      runDetached([](QPointer<QWidget> self) -> QCoro::Task<> {
        if (self) co_await ClaimTeacherProfileDialog::show(self);
      }(this));
    });
    accountLayout_->addWidget(claim);
  } else {
    accountLayout_->addWidget(
        new QLabel(QStringLiteral(u"✔ مرتبط بصفحة: ") + profile->claimedTeacherName, accountContent_));
  }
}

// Fills only fields that are empty, so it can run at every profile change without overwriting what
// was typed. A signed-in profile comes first, and without one the name and phone remembered from
// the last submission are used.
void TeacherPublishScreen::syncProfileToForm() {
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (profile) {
    // With a profile, a field holding only spaces counts as empty. The linked directory name wins
    // over the display name, so a teacher shown as "Ahmed" but linked as "Mr Ahmed Hassan" gets
    // the latter.
    if (teacherName_->text().trimmed().isEmpty())
      typed_length::setStoredText(
          teacherName_, profile->claimedTeacherName.isEmpty() ? profile->displayName : profile->claimedTeacherName);
    if (phone_->text().trimmed().isEmpty() && !profile->phone.isEmpty()) phone_->setText(profile->phone);
    return;
  }
  // A field holding anything, even spaces, is the teacher's own typing and stays.
  const QString savedName = teacher_branding_preferences::publisherName.get();
  const QString savedPhone = teacher_branding_preferences::publisherPhone.get();
  if (teacherName_->text().isEmpty() && !savedName.isEmpty()) typed_length::setStoredText(teacherName_, savedName);
  if (phone_->text().isEmpty() && !savedPhone.isEmpty()) phone_->setText(savedPhone);
}

// Sets or clears path, name and size together, so a set filePath_ is enough to tell that a file is
// chosen; submit and the box's styling rely on that. An empty path clears the choice.
void TeacherPublishScreen::setFile(const QString &path) {
  if (path.isEmpty()) {
    filePath_.reset();
    fileName_.reset();
    fileSize_.reset();
    fileBox_->setText(QStringLiteral(
        u"⬆\nاضغط هنا لاختيار ملف PDF من هاتفك\nسيتم رفع الملف مباشرة إلى حساب درايف المكتبة للمراجعة والاعتماد"));
    styleFileBox(fileBox_, false);
    return;
  }
  const QFileInfo info(path);
  filePath_ = path;
  fileName_ = info.fileName();
  // The size is read once, at choosing, and serves the label; submit has the file's size checked
  // again from its path before uploading.
  fileSize_ = info.size();
  fileBox_->setText(QStringLiteral(u"✔ ") + *fileName_ + QLatin1Char('\n') + sizeText(*fileSize_));
  styleFileBox(fileBox_, true);
}

// Every early exit, whether from cancelling, a refused file or an error, happens before setFile,
// so the earlier choice stays in place.
QCoro::Task<> TeacherPublishScreen::pickFile() {
  if (uploading_) co_return;
  const auto &selector = Platform::services().fileSelector;
  if (!selector) co_return;
  QPointer<TeacherPublishScreen> self(this);
  try {
    // Named, not a braced list inside the co_await: the compiler mishandles those.
    const QList<FileFilter> filters{{QStringLiteral("PDF"), {QStringLiteral("*.pdf")}}};
    const auto path = co_await selector->openFile(QStringLiteral(u"اختر ملف المذكرة (PDF)"), filters);
    // The file dialog can outlive the screen, so the pointer is tested before anything of the
    // screen is touched.
    if (!self || !path || path->isEmpty()) co_return;
    // The name is the user's to choose: an empty file, or one that is no PDF by its bytes, is
    // refused here rather than sent to the reviewers as a file nobody can open.
    if (const QString refusal = file_content::refusalForFile(*path, {QStringLiteral("application/pdf")});
        !refusal.isEmpty()) {
      SnackBar::show(refusal, SnackBarKind::error);
      co_return;
    }
    self->setFile(*path);
  } catch (const std::exception &) {
    if (self)
      SnackBar::show(
          QStringLiteral(u"تعذر اختيار الملف: ") +
              cloud_error_text::forCurrentFailure(lcLibraryScreens(), QStringLiteral("TeacherPublishScreen")),
          SnackBarKind::error);
  }
}

// Copies uploading_ and progressValue_ into the widgets. Whoever changes either member has to call
// this afterwards, or the bar and the locked buttons keep their old state.
void TeacherPublishScreen::showUploading() {
  progress_->setVisible(uploading_);
  progressText_->setVisible(uploading_);
  // A range of 0 to 0 makes QProgressBar show a moving busy sign, used while no progress is known.
  // Above zero the fraction is cut to a whole percent: 0.456 gives 45.
  if (progressValue_ > 0) {
    progress_->setRange(0, 100);
    progress_->setValue(static_cast<int>(progressValue_ * 100));
  } else {
    progress_->setRange(0, 0);
  }
  progressText_->setText(QStringLiteral(u"جاري رفع المذكرة وتجهيزها للمراجعة: ") +
                         QString::number(static_cast<int>(progressValue_ * 100)) + QStringLiteral("%..."));
  fileBox_->setEnabled(!uploading_);
  if (send_) send_->setEnabled(!uploading_);
}

bool TeacherPublishScreen::validate() {
  const auto check = [](QLineEdit *field, QLabel *error, const QString &message) {
    const bool ok = !field->text().trimmed().isEmpty();
    error->setText(message);
    error->setVisible(!ok);
    return ok;
  };
  // Both checks run before they are combined. Joining the calls directly with && would skip the
  // second after a failed first, and the teacher would learn of the missing name only on the next
  // try.
  const bool title = check(title_, titleError_, QStringLiteral(u"يرجى كتابة عنوان المذكرة"));
  const bool name = check(teacherName_, nameError_, QStringLiteral(u"يرجى كتابة اسم المعلم"));
  return title && name;
}

// The checks go from the account to the fields to the file, and each failed one tells the teacher
// and stops. After every wait the screen is tested before its members are used again. Up to the
// point where uploading_ is set there is nothing to undo; from there on each exit that still has a
// screen must reset it.
QCoro::Task<> TeacherPublishScreen::submit() {
  if (uploading_) co_return;
  QPointer<TeacherPublishScreen> self(this);
  if (!TeacherAuthService::currentUser()) {
    const bool signedIn = co_await TeacherLoginSheet::show(this);
    if (!self) co_return;
    // The sheet's answer alone does not decide: if a user is signed in by now, sending goes on
    // even though the sheet reported no success.
    if (!signedIn && !TeacherAuthService::currentUser()) {
      SnackBar::show(QStringLiteral(u"يجب تسجيل الدخول كمعلم أولاً لتوثيق المذكرة باسمك وحفظ حقوقك."));
      co_return;
    }
  }
  if (!TeacherAuthService::isEmailVerified()) {
    // The address may have been confirmed outside the app since the account was last read, so it
    // is read again before the teacher is turned away.
    const bool verified = co_await TeacherAuthService::reloadUser();
    if (!self) co_return;
    if (!verified && email_verification::codeIsPastedByHand()) {
      // No mail left this computer: the code from the outbox is pasted in the app.
      QPointer<TeacherPublishScreen> screen(this);
      SnackBar::show(QStringLiteral(u"يرجى تفعيل بريدك الإلكتروني أولاً برمز التفعيل المحفوظ على هذا الجهاز"),
                     SnackBarKind::info, SnackBar::untilDismissed, QStringLiteral(u"إدخال رمز التفعيل"), [screen] {
                       // The message stays until dismissed, so by the time its button is pressed
                       // the screen may be gone or the user signed out. Both are looked up again
                       // then.
                       const auto user = TeacherAuthService::currentUser();
                       if (!screen || !user) return;
                       runDetached([](QPointer<TeacherPublishScreen> on, QString email) -> QCoro::Task<> {
                         co_await email_verification::askForCode(on, email);
                       }(screen, user->email));
                     });
      co_return;
    }
    if (!verified) {
      SnackBar::show(QStringLiteral(u"يرجى تأكيد بريدك الإلكتروني بالضغط على الرابط المرسل إلى بريدك"),
                     SnackBarKind::info, SnackBar::untilDismissed, QStringLiteral(u"إعادة إرسال"),
                     [] { runDetached(TeacherAuthService::sendEmailVerification()); });
      co_return;
    }
  }
  if (!validate()) co_return;
  if (!filePath_) {
    SnackBar::show(QStringLiteral(u"يرجى اختيار ملف المذكرة (PDF) من هاتفك أولاً"), SnackBarKind::error);
    co_return;
  }
  // A file the store would refuse, or one nobody could open, is told before anything is sent.
  const QString tooLarge = co_await TeacherSubmissionService::sizeRefusal(*filePath_);
  if (!self) co_return;
  if (const QString &refusal = tooLarge; !refusal.isEmpty()) {
    qCWarning(lcLibraryScreens).noquote() << "TeacherPublishScreen refused: the file is larger than the store takes";
    SnackBar::show(refusal, SnackBarKind::error);
    co_return;
  }
  // Set before the next check so that a second press is ignored and the file cannot be swapped
  // while it is being read. The starting value of 0.05 shows as 5 percent, where zero would show
  // the busy sign.
  uploading_ = true;
  progressValue_ = 0.05;
  showUploading();
  const QString locked = co_await pdf_for_publishing::refusal(*filePath_);
  if (!self) co_return;
  // A refusal here comes after the form was locked, so the state is put back before the message;
  // otherwise the send button would stay disabled.
  if (!locked.isEmpty()) {
    uploading_ = false;
    progressValue_ = 0;
    showUploading();
    SnackBar::show(locked, SnackBarKind::error);
    co_return;
  }
  // From here to the upload the form is read without a wait in between, so the input is one
  // consistent snapshot and later typing does not reach it.
  const GradeDef grade = libraryGradeById(grade_->currentData().toString()).value_or(defaultGrade());
  MaterialSubmissionInput input;
  input.title = title_->text().trimmed();
  input.gradeId = grade.gradeId;
  input.gradeTitle = grade.title;
  input.stage = grade.stage;
  input.term = term_->currentText();
  input.materialType = kind_->currentText();
  input.teacherName = teacherName_->text().trimmed();
  input.teacherPhone = phone_->text().trimmed();
  input.teacherNotes = notes_->toPlainText().trimmed();
  input.filePath = *filePath_;
  std::optional<QString> failure;
  try {
    // Remembered before the upload, so a failed attempt still keeps them for the next visit. An
    // empty phone is not stored and leaves the earlier number alone.
    teacher_branding_preferences::publisherName.set(input.teacherName);
    if (!input.teacherPhone.isEmpty()) teacher_branding_preferences::publisherPhone.set(input.teacherPhone);
    // Progress reports may still come after the screen is closed, so they go through the QPointer.
    // The fraction is expected between 0 and 1, as showUploading multiplies it by 100.
    const SubmissionProgress onProgress = [self](double fraction) {
      if (!self) return;
      self->progressValue_ = fraction;
      self->showUploading();
    };
    co_await TeacherSubmissionService::submitMaterial(input, onProgress);
  } catch (const std::exception &) {
    // The text is taken inside the handler, while the exception is still current, and kept in
    // failure so that success and failure share the reset below.
    failure = cloud_error_text::forCurrentFailure(lcLibraryScreens(), QStringLiteral("TeacherPublishScreen"));
  }
  if (!self) co_return;
  uploading_ = false;
  progressValue_ = 0;
  if (failure) {
    // The fields and the file are left as they are, so the teacher can simply press send again.
    showUploading();
    auto *box =
        resultDialog(QMessageBox::Warning, QStringLiteral("publishErrorDialog"), QStringLiteral(u"تعذر رفع المذكرة"),
                     QStringLiteral(u"حدث تعذر أثناء رفع الملف إلى درايف المكتبة:\n") + *failure +
                         QStringLiteral(u"\n\nيرجى التحقق من اتصال الإنترنت أو المحاولة مرة أخرى."),
                     QStringLiteral(u"حسناً"), this);
    box->open();
    co_return;
  }
  // Only what belongs to this one file is cleared. Grade, term, kind, name and phone stay for a
  // teacher who sends several in a row.
  title_->clear();
  notes_->clear();
  setFile({});
  showUploading();
  auto *box = resultDialog(
      QMessageBox::Information, QStringLiteral("publishSuccessDialog"), QStringLiteral(u"تم استلام المذكرة بنجاح"),
      QStringLiteral(
          u"شكراً لمساهمتك القيمة في خدمة العلم وطلاب مصر!\n\n"
          u"تم إرسال مذكرتك لإدارة المكتبة لمراجعتها واعتمادها، وسيتم نقلها إلى حساب المكتبة ونشرها فوراً للجميع.\n\n"
          u"يمكنك متابعة حالة النشر والاعتماد في تبويب «مساهماتي السابقة»."),
      QStringLiteral(u"عرض مساهماتي"), this);
  // Only its button closes it, and that button leads to the list of submissions.
  box->setEscapeButton(static_cast<QAbstractButton *>(nullptr));
  // The dialog's button was added with the accept role, which makes the box emit accepted when it
  // is pressed.
  connect(box, &QMessageBox::accepted, this, [this] { setTab(1); });
  box->open();
}

// Replaces the whole content each time, be it the spinner, the empty state or an earlier list,
// because the live list can answer more than once. A failed read also comes here, with an empty
// list.
void TeacherPublishScreen::showSubmissions(const QList<TeacherSubmission> &list) {
  clearLayout(list_);
  if (!list.isEmpty()) {
    for (const TeacherSubmission &s : list) list_->addWidget(submissionCard(s));
    // Takes up the space left over, so a few cards stay together at the top and are not spread
    // over the page.
    list_->addStretch();
    return;
  }
  auto *empty = new QWidget;
  empty->setObjectName(QStringLiteral("publishEmptyList"));
  auto *column = new QVBoxLayout(empty);
  column->addStretch();
  auto *icon = new IconBadge(72, empty);
  icon->setMark(QStringLiteral(u"🗃"), 32);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addWidget(bold(QStringLiteral(u"لم تقم برفع أي مذكرات بعد"), empty), 0, Qt::AlignHCenter);
  auto *text = new QLabel(
      QStringLiteral(u"شارك أول مذكرة أو امتحان لك لتظهر في هذا السجل وتتابع حالة مراجعتها ونشرها فوراً."), empty);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  column->addWidget(text);
  auto *first = new QPushButton(QStringLiteral(u"+ رفع أول مذكرة الآن"), empty);
  connect(first, &QPushButton::clicked, this, [this] {
    // Queued so that the tab changes only after the button has finished handling its click.
    QMetaObject::invokeMethod(
        this, [this] { setTab(0); }, Qt::QueuedConnection);
  });
  column->addWidget(first, 0, Qt::AlignHCenter);
  column->addStretch();
  list_->addWidget(empty);
}

#include "moc_teacher_publish_screen.cpp"
