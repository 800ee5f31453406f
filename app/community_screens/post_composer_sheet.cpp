/*
 * Builds the sheet in which a teacher writes or edits a post, and hands the result over as a
 * PostDraft. Choices of audience, grade, pictures, note and poll are written into draft_ as they
 * are made, while the text and the passcode stay in their fields until submit() or the exam button
 * reads them. refreshAttachments() redraws the attachment rows and the buttons from draft_,
 * preparing_ and sending_, so a change to any of these is followed by a call to it. Pickers,
 * dialogs and sending are coroutines that may outlive the sheet, so each holds a QPointer to it
 * and stops after a wait if it is gone. When options_.send is set the sheet stays open until
 * sending succeeds; otherwise submit() finishes it with the draft at once.
 */
#include "community_screens/post_composer_sheet.h"

#include "platform/core/arabic_count.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "community/post_media_helper.h"
#include "community_screens/community_widgets.h"
#include "community_screens/library_note_picker.h"
#include "community_screens/post_image_widgets.h"
#include "community_screens/post_poll_widgets.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/file_content.h"
#include "platform/core/detached_task.h"
#include "platform/core/text_limits.h"
#include "platform/core/file_selector.h"
#include "platform/core/platform_services.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/text_length_counter.h"
#include "teacher_accounts/teachers_service.h"
#include "community_screens/community_screens_log.h"
#include "platform/core/log.h"

namespace {
// The kinds of picture a post takes (those its picker offers).
const QStringList kPostImageTypes{QStringLiteral("image/gif"), QStringLiteral("image/jpeg"),
                                  QStringLiteral("image/png"), QStringLiteral("image/webp")};
}  // namespace

// Each string is both the label shown in the combo box and the value stored as the post's
// targetGrade. Rewording one therefore changes what new posts store, and older posts would then
// carry a grade outside the list.
const QStringList &PostComposerSheet::grades() {
  static const QStringList g{QStringLiteral(u"الصف الثالث الثانوي"),  QStringLiteral(u"الصف الثاني الثانوي"),
                             QStringLiteral(u"الصف الأول الثانوي"),   QStringLiteral(u"الصف الثالث الإعدادي"),
                             QStringLiteral(u"الصف الثاني الإعدادي"), QStringLiteral(u"الصف الأول الإعدادي"),
                             QStringLiteral(u"المرحلة الابتدائية")};
  return g;
}

// The stored values behind the audience chips, matched by position: chip 1 writes "followers". The
// order here has to stay the same as that of the chip labels in the constructor.
const QStringList &PostComposerSheet::audiences() {
  static const QStringList a{QStringLiteral("public"), QStringLiteral("followers"), QStringLiteral("teachers_only")};
  return a;
}

// The publish button's resting text. refreshAttachments() asks for it again once preparing or
// sending is over, so the wording for editing, wall and feed is chosen in one place.
QString PostComposerSheet::publishLabel() const {
  if (options_.editing) return QStringLiteral(u"حفظ التعديلات");
  return options_.onTeacherPage ? QStringLiteral(u"نشر المنشور الآن") : QStringLiteral(u"نشر في الساحة الآن");
}

// Fills every field from the draft before connecting its signal, so that setting up writes nothing
// back into draft_. The start_ snapshot near the end depends on everything before it that alters
// draft_.
PostComposerSheet::PostComposerSheet(PostDraft draft, ComposerOptions options, PostList library)
    : draft_(std::move(draft)), options_(std::move(options)), library_(std::move(library)) {
  setObjectName(QStringLiteral("postComposerSheet"));
  QVBoxLayout *column = nullptr;
  QWidget *panel = community_ui::sheetPanel(options_.editing ? QStringLiteral(u"تعديل المنشور")
                                            : options_.onTeacherPage ? QStringLiteral(u"مشاركة منشور جديد على صفحتك")
                                                                     : QStringLiteral(u"نشر جديد في ساحة المعلمين"),
                                            &column);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);
  // The author's name is shown just for a new post in the feed; neither editing nor the teacher's
  // own page has this line.
  if (!options_.editing && !options_.onTeacherPage)
    column->addWidget(community_ui::caption(
        QStringLiteral(u"باسم: ") + TeachersService::formatTeacherName(options_.authorName), panel));

  column->addWidget(community_ui::wrappedText(QStringLiteral(u"الجمهور المستهدف لمنشورك:"), panel, TextRole::label));
  audience_ = new ChoiceChips(
      {QStringLiteral(u"للجميع (عام)"), QStringLiteral(u"لمتابعيني فقط"), QStringLiteral(u"للمعلمين فقط")},
      ChoiceChips::Mode::single, panel);
  audience_->setObjectName(QStringLiteral("audienceChips"));
  // indexOf gives -1 for an audience that is not in the list, and max raises it to 0, so the first
  // chip is selected rather than an invalid one.
  audience_->setSelected({std::max(0, static_cast<int>(audiences().indexOf(draft_.targetAudience)))});
  // An empty selection is ignored, which keeps the last audience and avoids calling first() on an
  // empty list.
  connect(audience_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &s) {
    if (!s.isEmpty()) draft_.targetAudience = audiences()[s.first()];
  });
  column->addWidget(audience_);

  auto *gradeRow = new QHBoxLayout;
  gradeRow->addWidget(community_ui::wrappedText(QStringLiteral(u"تخصيص لصف دراسي:"), panel, TextRole::label));
  grade_ = new QComboBox(panel);
  grade_->setObjectName(QStringLiteral("gradeChoice"));
  // Every grade is no grade at all: the post stores none.
  grade_->addItem(QStringLiteral(u"جميع المراحل (عام)"), QString());
  for (const QString &g : grades()) grade_->addItem(g, g);
  // A stored grade outside the list stays as it is unless the teacher picks another.
  if (!draft_.targetGrade.isEmpty() && grade_->findData(draft_.targetGrade) < 0)
    grade_->addItem(draft_.targetGrade, draft_.targetGrade);
  // findData cannot give -1 here, since a stored grade missing from the list was appended just
  // above. An empty grade takes index 0, whose data is an empty string.
  grade_->setCurrentIndex(draft_.targetGrade.isEmpty() ? 0 : grade_->findData(draft_.targetGrade));
  connect(grade_, &QComboBox::currentIndexChanged, this,
          [this] { draft_.targetGrade = grade_->currentData().toString(); });
  gradeRow->addWidget(grade_, 1);
  column->addLayout(gradeRow);

  text_ = new QTextEdit(panel);
  text_->setObjectName(QStringLiteral("postText"));
  // The post is read back with toPlainText(), so pasted formatting is dropped on entry instead of
  // being shown and then lost.
  text_->setAcceptRichText(false);
  text_->setPlaceholderText(options_.editing ? QStringLiteral(u"نص المنشور...")
                            : options_.onTeacherPage
                                ? QStringLiteral(u"اكتب ما تريد مشاركته مع طلابك وزملائك المعلمين...")
                                : QStringLiteral(u"اكتب نصيحتك أو التنبيه لجميع الطلاب..."));
  text_->setPlainText(draft_.text);
  text_->setFixedHeight(110);
  column->addWidget(text_);
  // Counts against the same kPostTextMaxChars that submit() refuses by, so the counter and the
  // refusal agree.
  column->addWidget(new TextLengthCounter(text_, kPostTextMaxChars, panel), 0, Qt::AlignLeft);

  passcode_ = new QLineEdit(panel);
  passcode_->setObjectName(QStringLiteral("postPasscode"));
  // A stored code is only a hash: the field starts empty and a new code replaces it.
  passcode_->setPlaceholderText(
      options_.storedPasscode
          ? QStringLiteral(u"الرمز الحالي محفوظ — اكتب رمزاً جديداً لتغييره")
          : QStringLiteral(u"رمز سري للمنشور (اختياري - لطلابك فقط) — اتركه فارغاً ليكون متاحاً دون رمز"));
  column->addWidget(passcode_);
  if (options_.storedPasscode) {
    auto *drop = new QCheckBox(QStringLiteral(u"إزالة الرمز السري"), panel);
    drop->setObjectName(QStringLiteral("dropPasscode"));
    // Keeping the stored code is the default when editing a post that has one. It is set before
    // start_ is taken; set later, an untouched sheet would count as having unsaved work.
    draft_.keepStoredPasscode = true;
    // Ticking the box gives up the stored code and disables the field; unticking restores both.
    // submit() reads keepStoredPasscode to decide whether the field's text replaces the code.
    connect(drop, &QCheckBox::toggled, this, [this](bool on) {
      draft_.keepStoredPasscode = !on;
      passcode_->setEnabled(!on);
    });
    column->addWidget(drop);
  }

  attachments_ = new QVBoxLayout;
  column->addLayout(attachments_);

  auto *buttons = new QHBoxLayout;
  imagesButton_ = new QPushButton(panel);
  imagesButton_->setObjectName(QStringLiteral("addImages"));
  noteButton_ = new QPushButton(panel);
  noteButton_->setObjectName(QStringLiteral("attachNote"));
  pollButton_ = new QPushButton(panel);
  pollButton_->setObjectName(QStringLiteral("attachPoll"));
  for (QPushButton *b : {imagesButton_, noteButton_, pollButton_}) buttons->addWidget(b, 1);
  column->addLayout(buttons);
  // The clicked handlers cannot wait, so each coroutine is started detached and has to check for
  // itself that the sheet still exists.
  connect(imagesButton_, &QPushButton::clicked, this, [this] { runDetached(pickImages()); });
  connect(noteButton_, &QPushButton::clicked, this, [this] { runDetached(pickNote()); });
  connect(pollButton_, &QPushButton::clicked, this, [this] { runDetached(editPoll()); });

  // Offered when the caller supplied a handler and the post is new; an edited post never shows it.
  if (options_.onOnlineExam && !options_.editing) {
    auto *exam = community_ui::flatButton(QStringLiteral(u"إنشاء اختبار إلكتروني تفاعلي (من بنك الأسئلة أو مخصص)"),
                                          panel, QStringLiteral("quiz"));
    exam->setObjectName(QStringLiteral("composeOnlineExam"));
    connect(exam, &QPushButton::clicked, this, [this] {
      // draft_ does not follow typing, so the current text and passcode are copied in first. The
      // draft and the handler are both local copies, so nothing is read from the sheet after
      // dismiss().
      PostDraft handed = draft_;
      handed.text = text_->toPlainText();
      handed.passcode = passcode_->text();
      const auto open = options_.onOnlineExam;
      BottomSheet::dismiss(this);
      open(handed);
    });
    column->addWidget(exam);
  }

  failure_ = community_ui::wrappedText(QString(), panel, TextRole::label);
  failure_->setObjectName(QStringLiteral("publishFailure"));
  setLabelColor(failure_, [](const ThemeColors &colors) { return colors.danger; });
  failure_->hide();
  column->addWidget(failure_);

  publish_ = community_ui::filledButton(publishLabel(), panel);
  publish_->setObjectName(QStringLiteral("publishPost"));
  connect(publish_, &QPushButton::clicked, this, [this] { submit(); });
  column->addWidget(publish_);
  // Has to come after the attachment buttons and publish_ are created, because it sets their text
  // and enabled state.
  refreshAttachments();
  // The state that hasUnsavedWork() compares with. It is not renewed after a failed send, so
  // closing then still asks.
  start_ = draft_;
  // Esc or a click outside must not drop what was typed without asking.
  BottomSheet::setLeaveCheck(this, [self = QPointer<PostComposerSheet>(this)]() -> QCoro::Task<bool> {
    if (!self || !self->hasUnsavedWork()) co_return true;
    const bool leave = co_await DialogHelper::confirm(
        self, QStringLiteral(u"تجاهل ما كتبته؟"),
        self->options_.editing ? QStringLiteral(u"لم تُحفظ تعديلاتك على المنشور بعد، وستضيع عند الإغلاق.")
                               : QStringLiteral(u"لم يُنشر المنشور بعد، وسيضيع ما كتبته وأرفقته عند الإغلاق."),
        QStringLiteral(u"إغلاق دون حفظ"), true);
    co_return leave;
  });
  // A zero timer runs once control is back in the event loop, so the picker does not start from
  // inside the constructor. With this as its context, the timer is dropped if the sheet is
  // destroyed first.
  if (options_.autoPickImage) QTimer::singleShot(0, this, [this] { runDetached(pickImages()); });
}

// Text and passcode are compared from their widgets, since draft_ holds them only after submit().
// The passcode field starts empty, so anything in it is new work. A note is compared by its id
// alone.
bool PostComposerSheet::hasUnsavedWork() const {
  return text_->toPlainText() != start_.text || !passcode_->text().isEmpty() ||
         draft_.keepStoredPasscode != start_.keepStoredPasscode || draft_.targetGrade != start_.targetGrade ||
         draft_.targetAudience != start_.targetAudience || draft_.images != start_.images ||
         draft_.noteId != start_.noteId || draft_.poll != start_.poll;
}

// Throws away the attachment rows and builds them again from draft_, then sets the buttons to
// match. Callers change draft_ or the flags first and call this afterwards.
void PostComposerSheet::refreshAttachments() {
  community_ui::clearLayout(attachments_);
  attachments_->addWidget(new PostImagesAttachmentPreview(
      draft_.images, preparing_, PostMediaHelper::maxImages,
      [this](int i) {
        // The index comes from the preview as it was drawn, so it is checked against the list as
        // it is now before anything is removed.
        if (i >= 0 && i < draft_.images.size()) draft_.images.removeAt(i);
        refreshAttachments();
      },
      [this] {
        // The same limits pickImages() works under: no second picker while one is running, and
        // none when the post is full.
        if (!preparing_ && draft_.images.size() < PostMediaHelper::maxImages) runDetached(pickImages());
      },
      this));
  if (!draft_.noteTitle.isEmpty()) {
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("attachedNote"));
    auto *h = new QHBoxLayout(row);
    h->addWidget(community_ui::wrappedText(
                     QStringLiteral(u"📄 ") + draft_.noteTitle +
                         (draft_.noteGrade.isEmpty() ? QString() : QStringLiteral("\n") + draft_.noteGrade),
                     row, TextRole::label),
                 1);
    auto *remove = community_ui::flatButton(QString(), row, QStringLiteral("close"));
    connect(remove, &QPushButton::clicked, this, [this] {
      // Cleared to null strings, not to "": the note button tests isNull() to go back from its
      // "change" label to its first one.
      draft_.noteId = draft_.noteTitle = draft_.noteGrade = draft_.noteUrl = QString();
      refreshAttachments();
    });
    h->addWidget(remove);
    attachments_->addWidget(row);
  }
  if (draft_.poll) {
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("attachedPoll"));
    auto *h = new QHBoxLayout(row);
    // A poll that cannot be parsed becomes an empty one, so its row still appears, with a blank
    // question and 0 options, and can be edited or removed.
    const PostPoll poll = PostPoll::fromJson(*draft_.poll).value_or(PostPoll{});
    const int options = static_cast<int>(poll.options.size());
    h->addWidget(community_ui::wrappedText(QStringLiteral(u"📊 ") + poll.question + QStringLiteral("\n") +
                                               QString::number(options) + QStringLiteral(u" خيارات تصويت"),
                                           row, TextRole::label),
                 1);
    auto *edit = community_ui::flatButton(QString(), row, QStringLiteral("edit"));
    connect(edit, &QPushButton::clicked, this, [this] { runDetached(editPoll()); });
    auto *remove = community_ui::flatButton(QString(), row, QStringLiteral("close"));
    connect(remove, &QPushButton::clicked, this, [this] {
      draft_.poll.reset();
      refreshAttachments();
    });
    h->addWidget(edit);
    h->addWidget(remove);
    attachments_->addWidget(row);
  }
  const int count = static_cast<int>(draft_.images.size());
  // With no pictures the label names the limit; with 2 it reads 2/4. The 4 is written into both
  // texts, so it has to be changed together with PostMediaHelper::maxImages.
  imagesButton_->setText(count == 0 ? QStringLiteral(u"صور (حتى 4)") : QStringLiteral(u"صور (%1/4)").arg(count));
  imagesButton_->setEnabled(!preparing_);
  noteButton_->setText(draft_.noteTitle.isNull() ? QStringLiteral(u"مذكرة") : QStringLiteral(u"تغيير"));
  pollButton_->setText(draft_.poll ? QStringLiteral(u"تعديل") : QStringLiteral(u"تصويت"));
  // Either flag disables publishing. The label below tests preparing_ first, so that wording wins
  // if both are set.
  publish_->setEnabled(!preparing_ && !sending_);
  if (preparing_)
    publish_->setText(QStringLiteral(u"جاري تجهيز الصورة..."));
  else if (sending_)
    publish_->setText(options_.editing ? QStringLiteral(u"جاري الحفظ...") : QStringLiteral(u"جاري النشر..."));
  else
    publish_->setText(publishLabel());
}

// Lets the teacher choose files, reads each one, then has PostMediaHelper prepare them along with
// the pictures already attached. preparing_ stays set from before the file dialog until the end,
// which blocks publishing and a second picker meanwhile.
QCoro::Task<> PostComposerSheet::pickImages() {
  QPointer<PostComposerSheet> self(this);
  const int free = PostMediaHelper::maxImages - static_cast<int>(draft_.images.size());
  if (free <= 0) {
    SnackBar::show(QStringLiteral(u"الحد الأقصى للصور في المنشور الواحد هو 4 صور"));
    co_return;
  }
  // Checked before preparing_ is set, so leaving here needs no reset.
  const auto selector = Platform::services().fileSelector;
  if (!selector) co_return;
  preparing_ = true;
  refreshAttachments();
  const QList<FileFilter> filters{{QStringLiteral("Images"),
                                   {QStringLiteral("*.gif"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"),
                                    QStringLiteral("*.png"), QStringLiteral("*.webp")}}};
  QStringList paths;
  // A failure leaves paths empty and falls through: the loop and the preparing are skipped, and
  // the reset of preparing_ at the end still runs.
  try {
    paths = co_await selector->openFiles(QStringLiteral(u"اختر صور المنشور"), filters);
  } catch (...) {
    // No file dialog could be shown: the same as no picture chosen.
    qCWarning(lcCommunityScreens).noquote()
        << "PostComposerSheet.pickImage error:" << logging::describe(std::current_exception())
        << "(shown: as if no picture was chosen)";
  }
  // The sheet may have been closed while the file dialog was open; its members must not be touched
  // from here on if so.
  if (!self) co_return;
  // Files beyond the free places are cut in the order chosen. With a limit of 4 and 3 already
  // attached, free is 1, so choosing 3 files keeps the first and says so.
  if (paths.size() > free) {
    SnackBar::show(QStringLiteral(u"تم اختيار أول ") + arabicCount(free, arabic_nouns::picture) +
                   QStringLiteral(u" فقط (الحد الأقصى ") +
                   arabicCount(PostMediaHelper::maxImages, arabic_nouns::picture) + QStringLiteral(u" لكل منشور)"));
    paths = paths.mid(0, free);
  }
  QList<PickedImage> picked;
  // An empty file, one that cannot be opened or one that is no picture by its bytes (a PDF
  // renamed ".png") is refused with its reason before it joins the post.
  for (const QString &path : paths) {
    // The try is inside the loop so that one bad file costs only itself: of three files with the
    // second unreadable, the first and third still go on.
    try {
      picked << PickedImage{file_content::readPictureForSending(path, kPostImageTypes), QFileInfo(path).fileName()};
    } catch (...) {
      SnackBar::show(
          cloud_error_text::forCurrentFailure(lcCommunityScreens(), QStringLiteral("PostComposerSheet pickImage")),
          SnackBarKind::error);
    }
  }
  if (!picked.isEmpty()) {
    const PreparedImages prepared = co_await PostMediaHelper::prepare(draft_.images, picked);
    if (!self) co_return;
    // The result replaces the whole list instead of being appended, because the attached pictures
    // were passed to prepare() along with the new ones.
    draft_.images = prepared.images;
    if (prepared.skippedLarge)
      SnackBar::show(QStringLiteral(u"تم تخطي بعض الصور الكبيرة لتجاوز الحد المسموح دون اتصال سحابي"));
  }
  preparing_ = false;
  refreshAttachments();
}

// Replaces the attached note with the file picked from the library. Closing the picker without a
// choice leaves the current note as it was. All four note fields are set together, so nothing of
// an earlier note remains.
QCoro::Task<> PostComposerSheet::pickNote() {
  QPointer<PostComposerSheet> self(this);
  const auto file = co_await LibraryNotePicker::show(window(), library_, options_.authorName);
  if (!self || !file) co_return;
  draft_.noteId = file->id;
  draft_.noteTitle = file->title;
  draft_.noteGrade = file->grade ? file->grade->title : QString("");
  draft_.noteUrl = file->articleUrl;
  refreshAttachments();
}

// Serves both creating and editing: the dialog is given the current poll, or none. No result
// leaves draft_.poll unchanged.
QCoro::Task<> PostComposerSheet::editPoll() {
  QPointer<PostComposerSheet> self(this);
  const auto poll = co_await CreatePollDialog::show(window(), draft_.poll);
  if (!self || !poll) co_return;
  draft_.poll = *poll;
  refreshAttachments();
}

// Brings the typed text and passcode into draft_, checks them, then either sends or finishes. A
// refusal leaves the sheet open with everything as typed.
void PostComposerSheet::submit() {
  if (preparing_ || sending_) return;
  // Has to precede hasContent() and the length check, which both judge draft_.text and not the
  // field.
  draft_.text = text_->toPlainText();
  if (!draft_.keepStoredPasscode)
    draft_.passcode = passcode_->text();
  else if (!passcode_->text().trimmed().isEmpty()) {
    // A new code typed over a stored one replaces it. Spaces alone do not count as a code, so the
    // stored one is then kept.
    draft_.keepStoredPasscode = false;
    draft_.passcode = passcode_->text();
  }
  if (!draft_.hasContent()) {
    SnackBar::show(QStringLiteral(u"يرجى كتابة نص المنشور أو إرفاق صورة أو مذكرة أو استطلاع أولاً"));
    return;
  }
  if (const QString refusal = text_limits::refusal(QStringLiteral(u"نص المنشور"), draft_.text, kPostTextMaxChars);
      !refusal.isEmpty()) {
    SnackBar::show(refusal, SnackBarKind::error);
    return;
  }
  if (options_.send) {
    runDetached(sendDraft(draft_));
    return;
  }
  BottomSheet::finish<PostDraft>(this, draft_);
}

// Runs the caller's send while the sheet stays open. The draft is taken by value, so choices
// changed during the wait affect neither what is sent nor what the sheet finishes with.
QCoro::Task<> PostComposerSheet::sendDraft(PostDraft draft) {
  QPointer<PostComposerSheet> self(this);
  sending_ = true;
  failure_->hide();
  refreshAttachments();
  // The answer is the message to show, and an empty string means success.
  const QString failure = co_await options_.send(draft);
  if (!self) co_return;
  sending_ = false;
  if (failure.isEmpty()) {
    BottomSheet::finish<PostDraft>(this, draft);
    co_return;
  }
  // The text, the pictures and the choices stay as typed; pressing again tries once more.
  failure_->setText(failure);
  // sending_ is already false here, so the refresh below enables the publish button again for
  // another try.
  failure_->show();
  refreshAttachments();
}

// The caller's wait ends with the draft that submit() or sendDraft() passes to finish. The
// PostDraft type given to BottomSheet here has to match the one used in those calls.
QCoro::Task<std::optional<PostDraft>> PostComposerSheet::show(QWidget *context, PostDraft draft,
                                                              ComposerOptions options, PostList library) {
  return BottomSheet::show<PostDraft>(context,
                                      new PostComposerSheet(std::move(draft), std::move(options), std::move(library)));
}

#include "moc_post_composer_sheet.cpp"
