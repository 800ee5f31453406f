/*
 * Builds the content of the selected tab of a teacher's page as a fresh widget tree read from the
 * page's state. selectedTab picks one builder, which makes a column and fills it from top to
 * bottom, returning early with a spinner or an empty card when there is nothing to list. Clicks go
 * back through a guarded page pointer to the page, its state or the owner tools, and the widgets
 * keep no state of their own beyond the values their handlers captured. What an owner may do is
 * decided while building, so a change of rights shows only after the tab is built again.
 */
#include "teacher_profile_screens/teacher_page_tabs.h"

#include <QFrame>
#include <functional>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "community/teacher_moderation_service.h"
#include "community_screens/community_widgets.h"
#include "community_screens/moderation_dialogs.h"
#include "community_screens/post_card.h"
#include "community_screens/post_image_widgets.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/ui/chevron_label.h"
#include "platform/ui/text_excerpt.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/tile_look.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/icons.h"
#include "platform/ui/rating_stars.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "services/grade_option.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_accounts/teacher_picture_loader.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_profile/teacher_page_rules.h"
#include "teacher_profile_screens/teacher_page_slots.h"
#include "teacher_profile_screens/teacher_profile_owner_tools.h"
#include "teacher_profile_screens/teacher_profile_page.h"
#include "teacher_profile/teacher_testimonial.h"

namespace {
// Returns the tab's outer widget and hands its layout back through out, which must not be null.
// The layout belongs to the widget, so callers only add to it.
QWidget *column(QWidget *parent, const QString &objectName, QVBoxLayout **out) {
  auto *box = new QWidget(parent);
  box->setObjectName(objectName);
  auto *v = new QVBoxLayout(box);
  v->setContentsMargins(16, 0, 16, 0);
  v->setSpacing(10);
  *out = v;
  return box;
}

QWidget *spinner(QWidget *parent) {
  auto *bar = new QProgressBar(parent);
  bar->setObjectName(QStringLiteral("tabLoading"));
  // An equal minimum and maximum of zero puts a progress bar into its busy mode, which suits a
  // load of unknown length.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  return bar;
}

// Shared by the tabs for "nothing to show" states. Icon, title and text are each left out when
// empty, so the blocked wall passes no text and the empty notes tab no title. The card is returned
// so that the caller can append a button below them.
QFrame *emptyCard(QWidget *parent, const QString &objectName, const QString &icon, const QString &title,
                  const QString &text) {
  QFrame *card = community_ui::card(parent, objectName);
  // The cast is unchecked: it relies on community_ui::card installing a QVBoxLayout. The same
  // holds for the other cards here that cast their layout.
  auto *v = static_cast<QVBoxLayout *>(card->layout());
  if (!icon.isEmpty()) {
    auto *pic = new QLabel(card);
    pic->setPixmap(Icons::pixmap(icon, AppTheme::current().caption, 40));
    pic->setAlignment(Qt::AlignCenter);
    v->addWidget(pic);
  }
  if (!title.isEmpty()) {
    auto *t = community_ui::wrappedText(title, card, TextRole::subtitle);
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
  }
  if (!text.isEmpty()) {
    auto *l = community_ui::caption(text, card);
    // The text's name derives from the card's, so "wallEmptyCard" yields "wallEmptyCardText";
    // renaming a card renames its text too.
    l->setObjectName(objectName + QStringLiteral("Text"));
    l->setAlignment(Qt::AlignCenter);
    v->addWidget(l);
  }
  return card;
}

QPushButton *actionButton(QWidget *parent, const QString &text, const QString &objectName) {
  QPushButton *b = community_ui::filledButton(text, parent);
  b->setObjectName(objectName);
  return b;
}

// A tab's heading card: a title, a line under it and, when an action is given, its button.
QFrame *headingCard(QWidget *parent, const QString &objectName, const QString &title, const QString &line,
                    const QString &buttonText = {}, const QString &buttonName = {}, std::function<void()> action = {}) {
  QFrame *card = community_ui::card(parent, objectName);
  auto *v = static_cast<QVBoxLayout *>(card->layout());
  v->addWidget(community_ui::wrappedText(bidi::rightToLeftLine(title), card, TextRole::subtitle));
  v->addWidget(community_ui::caption(bidi::rightToLeftLine(line), card));
  // An empty std::function tests as false. Callers use this to hide the button from viewers
  // without the right, even though they still pass its text and name.
  if (action) {
    QPushButton *b = actionButton(card, buttonText, buttonName);
    QObject::connect(b, &QPushButton::clicked, card, std::move(action));
    // Leading alignment follows the layout direction, so the button starts at the reading side and
    // keeps its own width instead of filling the card.
    v->addWidget(b, 0, Qt::AlignLeading);
  }
  return card;
}

// The owner's shortcut row above the wall. The prompt and the post button do the same thing; the
// photo button opens the same composer with true instead of false, and the exam button goes to a
// different builder.
QWidget *composerCard(TeacherProfilePage *page, QWidget *parent) {
  QPointer<TeacherProfilePage> guard(page);
  QFrame *card = community_ui::card(parent, QStringLiteral("wallComposerCard"));
  auto *v = static_cast<QVBoxLayout *>(card->layout());
  auto *top = new QHBoxLayout;
  const auto shown = page->state().shownProfile();
  // The profile may be missing or have no photo, and both cases use the page's fallback. The null
  // test has to come first, before photoUrl is read.
  top->addWidget(new TeacherAvatarWidget(shown && !shown->photoUrl.isEmpty() ? shown->photoUrl : page->fallbackPhoto(),
                                         20, false, card));
  auto *prompt = community_ui::flatButton(QStringLiteral(u"بماذا تفكر ") +
                                              TeachersService::formatGreeting(page->state().pageName()) +
                                              QStringLiteral(u"؟ شارك منشوراً مع طلابك"),
                                          card);
  prompt->setObjectName(QStringLiteral("wallComposerPrompt"));
  setTextOnReadingSide(prompt);
  setPromptOutline(prompt);
  QObject::connect(prompt, &QPushButton::clicked, card, [guard] {
    if (guard) guard->openComposer(false);
  });
  top->addWidget(prompt, 1);
  v->addLayout(top);
  auto *row = new QHBoxLayout;
  auto *post = community_ui::flatButton(QStringLiteral(u"منشور"), card, QStringLiteral("article"));
  post->setObjectName(QStringLiteral("wallComposePost"));
  QObject::connect(post, &QPushButton::clicked, card, [guard] {
    if (guard) guard->openComposer(false);
  });
  auto *photo = community_ui::flatButton(QStringLiteral(u"صورة"), card, QStringLiteral("add"));
  photo->setObjectName(QStringLiteral("wallComposePhoto"));
  QObject::connect(photo, &QPushButton::clicked, card, [guard] {
    if (guard) guard->openComposer(true);
  });
  auto *exam = community_ui::flatButton(QStringLiteral(u"اختبار إلكتروني"), card, QStringLiteral("quiz"));
  exam->setObjectName(QStringLiteral("wallComposeExam"));
  QObject::connect(exam, &QPushButton::clicked, card, [guard] {
    if (guard) guard->openOnlineExamBuilder();
  });
  row->addWidget(post);
  row->addWidget(photo);
  row->addWidget(exam);
  row->addStretch();
  v->addLayout(row);
  return card;
}

// The whole card is one push button with a layout inside, so a click anywhere on it opens the
// note. The cover starts as an icon and is replaced once the picture has loaded.
QWidget *noteCard(TeacherProfilePage *page, const Post &note, QWidget *parent) {
  const ThemeColors c = AppTheme::current();
  // A note without a grade takes the brand colour, and its chip below takes a general title in
  // place of the grade's.
  const QColor stage = note.grade ? note.grade->stageColor() : c.brand;
  auto *card = new QPushButton(parent);
  card->setObjectName(QStringLiteral("teacherNoteCard"));
  card->setProperty("noteId", note.id);
  card->setCursor(Qt::PointingHandCursor);
  applyTileLook(card, false, {}, 14);
  auto *h = new QHBoxLayout(card);
  h->setContentsMargins(10, 8, 10, 8);
  // The note's cover, or its book mark, in a frame tinted with its stage's colour.
  auto *cover = new CardFrame(card, 8);
  cover->setFixedSize(62, 88);
  cover->setFill(CardFrame::fixed(stage, 0.12));
  cover->setBorder(CardFrame::fixed(stage), 1.5);
  auto *coverLayout = new QVBoxLayout(cover);
  coverLayout->setContentsMargins(2, 2, 2, 2);
  auto *thumb = new QLabel(cover);
  thumb->setAlignment(Qt::AlignCenter);
  coverLayout->addWidget(thumb);
  // The icon is set before loading starts and stays for good when the note has no image, or when
  // the load gives a null one.
  thumb->setPixmap(Icons::pixmap(QStringLiteral("menu_book"), stage, 30));
  if (!note.image.isEmpty()) {
    QPointer<QLabel> target(thumb);
    // The lambda captures nothing and takes the label and source as parameters on purpose.
    // Parameters are copied into the coroutine's frame, while captures would live in this
    // temporary lambda, which is destroyed as soon as the statement ends.
    runDetached([](QPointer<QLabel> label, QString source) -> QCoro::Task<> {
      const QImage image = co_await teacher_pictures::load(source, QSize(160, 0));
      // The tab can be rebuilt during the load, which deletes the label, so it is tested before
      // use.
      if (!label || image.isNull()) co_return;
      // Expanding keeps the proportions and covers the whole label, so one side may run over. For
      // a label of 58 by 84, a picture of 160 by 200 is scaled by the larger ratio, 84/200 = 0.42,
      // to about 67 by 84.
      label->setPixmap(
          QPixmap::fromImage(image.scaled(label->size(), Qt::KeepAspectRatioByExpanding, Qt::FastTransformation)));
    }(target, note.image));
  }
  h->addWidget(cover);
  auto *texts = new QVBoxLayout;
  auto *title = community_ui::wrappedText(note.title, card, TextRole::label);
  // Limits a long title's height so that it cannot stretch the card far beyond its cover.
  title->setMaximumHeight(44);
  texts->addWidget(title);
  auto *chips = new QHBoxLayout;
  chips->addWidget(new StatusChip(note.grade ? note.grade->title : QStringLiteral(u"مذكرة تعليمية"), stage, card, 11));
  if (!note.kind.isEmpty())
    chips->addWidget(new StatusChip(
        note.kind, [](const ThemeColors &t) { return t.danger; }, card, 11));
  chips->addStretch();
  texts->addLayout(chips);
  h->addLayout(texts, 1);
  auto *arrow = new ChevronLabel(card, Heading::forward, 20);
  h->addWidget(arrow);
  // Mouse events pass through the labels to the button beneath, which then handles the hover and
  // the click. The search covers nested labels too, but only those that exist by now, so labels
  // must be added before this loop.
  for (QLabel *l : card->findChildren<QLabel *>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPointer<TeacherProfilePage> guard(page);
  // The note is captured by value because the caller's list is a local that ends once the tab is
  // built.
  QObject::connect(card, &QPushButton::clicked, card, [guard, note] {
    if (guard) guard->openNote(note);
  });
  return card;
}

// The second line under a writer's name.
QString testimonialSecondLine(const TeacherTestimonial &t) {
  switch (t.writer) {
    case CommunityRole::teacher:
      // Only a verified claimed name reads as the platform's colleague.
      return t.nameClaimed ? QStringLiteral(u"زميل معتمد بمنصة Tarnavelo") : teacher_testimonial::teacherGrade();
    case CommunityRole::parent:
      return QStringLiteral(u"ولي أمر طالب");
    case CommunityRole::student:
      break;
  }
  return t.grade;
}

// Builds one testimonial: writer icon, name row, second line, optional menu, stars and message.
// The writer's role sets the icon, the tone and the chip; a claimed name decides between the tick
// and the plain teacher chip.
QWidget *testimonialCard(TeacherProfilePage *page, const TeacherTestimonial &t, QWidget *parent) {
  using Writer = CommunityRole;
  const ThemeColors c = AppTheme::current();
  QFrame *card = community_ui::card(parent, QStringLiteral("testimonialCard"));
  auto *v = static_cast<QVBoxLayout *>(card->layout());
  auto *top = new QHBoxLayout;
  const QColor tone = t.writer == Writer::teacher ? c.brand : t.writer == Writer::parent ? c.warning : c.success;
  auto *avatar = new QLabel(card);
  avatar->setPixmap(Icons::pixmap(t.writer == Writer::teacher  ? QStringLiteral("school")
                                  : t.writer == Writer::parent ? QStringLiteral("groups")
                                                               : QStringLiteral("person"),
                                  tone, 28));
  top->addWidget(avatar);
  auto *names = new QVBoxLayout;
  auto *nameRow = new QHBoxLayout;
  // A teacher's claimed name reads as a label with the tick; any other teacher's name in the
  // caption style, without it.
  const bool unclaimedTeacher = t.writer == Writer::teacher && !t.nameClaimed;
  auto *name = community_ui::wrappedText(t.name, card, unclaimedTeacher ? TextRole::caption : TextRole::label);
  // Wrapping is turned off so that the name stays on one line beside its mark or chip.
  name->setWordWrap(false);
  name->setObjectName(QStringLiteral("testimonialName"));
  nameRow->addWidget(name);
  if (t.writer == Writer::teacher && t.nameClaimed) {
    auto *mark = new QLabel(card);
    mark->setObjectName(QStringLiteral("testimonialVerifiedMark"));
    mark->setPixmap(Icons::pixmap(QStringLiteral("verified_user"), c.primary, 16));
    nameRow->addWidget(mark);
  } else if (t.writer == Writer::teacher) {
    nameRow->addWidget(new StatusChip(QStringLiteral(u"معلم"), tone, card, 11));
  }
  if (t.writer != Writer::teacher) {
    auto *chip = new StatusChip(
        t.writer == Writer::parent ? QStringLiteral(u"ولي أمر") : QStringLiteral(u"طالب بالمكتبة"), tone, card, 11);
    nameRow->addWidget(chip);
  }
  nameRow->addStretch();
  names->addLayout(nameRow);
  names->addWidget(community_ui::caption(testimonialSecondLine(t), card));
  top->addLayout(names, 1);

  const TeacherProfilePageState &s = page->state();
  const QString me = s.signedInUid();
  const QString author = t.authorUid;
  // The empty check matters: a signed-out viewer has an empty id, which would otherwise equal the
  // uid of a profile that has none. writesAllowed uses the same condition, so keep the two alike.
  const bool verifiedOwnerSignedIn =
      !me.isEmpty() && s.teacherProfile() && s.teacherProfile()->uid == me && s.isVerifiedPage();
  // A signed-out viewer gets no menu, and neither does a writer on their own testimonial, unless
  // that writer is the page's verified owner. For that owner blocking is ruled out on the next
  // line, which leaves deletion.
  if (!me.isEmpty() && (author != me || verifiedOwnerSignedIn)) {
    const bool canBlock = author != me;
    // Deletion needs a stored document id as well as the right to manage the page. A visitor
    // reading someone else's testimonial therefore gets blocking alone, while a manager gets both
    // entries when the id is present.
    const bool canDelete = s.canManageOwnPage() && !t.docId.isEmpty();
    // Without this test a verified owner's own testimonial with no document id would open an empty
    // menu.
    if (canBlock || canDelete) {
      auto *more = community_ui::flatButton(QString(), card, QStringLiteral("more_vert"));
      more->setObjectName(QStringLiteral("testimonialMenu"));
      QPointer<TeacherProfilePage> guard(page);
      // The testimonial is copied into the handler, since the reference points into a list local
      // to testimonials(). The two rights are copied as well and stay as they were when the card
      // was built.
      QObject::connect(more, &QPushButton::clicked, card, [guard, more, t, canBlock, canDelete] {
        if (!guard) return;
        QMenu menu(more);
        menu.setLayoutDirection(Qt::RightToLeft);
        // An entry that is not offered stays null, which is why the null test on the chosen action
        // must come before the comparisons: a dismissed menu also gives null and would match the
        // missing entry.
        QAction *block = canBlock ? menu.addAction(QStringLiteral(u"حظر المستخدم")) : nullptr;
        QAction *remove = canDelete ? menu.addAction(QStringLiteral(u"حذف التقييم")) : nullptr;
        QAction *chosen = menu.exec(more->mapToGlobal(QPoint(0, more->height())));
        // exec runs its own event loop until the menu closes, so the page may have gone in the
        // meantime and is tested a second time.
        if (!guard || !chosen) return;
        if (chosen == block) runDetached(guard->blockUser(t.shownAuthor()));
        if (chosen == remove) runDetached(guard->deleteTestimonial(t.docId));
      });
      top->addWidget(more, 0, Qt::AlignTop);
    }
  }
  v->addLayout(top);
  auto *stars = new RatingStars(5, card);
  stars->setObjectName(QStringLiteral("testimonialStars"));
  stars->setStarSize(16);
  stars->setFilled(t.stars);
  // AlignAbsolute keeps the stars on the physical right; without it, Qt would mirror AlignRight to
  // the left in a right-to-left layout.
  v->addWidget(stars, 0, Qt::AlignRight | Qt::AlignAbsolute);
  // A long stored message shows its first part, so the tab opens at once.
  auto *message = new TextExcerpt(t.message, card);
  message->label()->setObjectName(QStringLiteral("testimonialMessage"));
  setTextRole(message->label(), TextRole::body);
  v->addWidget(message);
  return card;
}

// Tells whether this viewer gets the writing buttons. Closed reviews stop everyone except the
// page's verified owner, who can still write while signed in.
bool writesAllowed(TeacherProfilePage *page) {
  const TeacherProfilePageState &s = page->state();
  const QString me = s.signedInUid();
  const bool verifiedOwnerSignedIn =
      !me.isEmpty() && s.teacherProfile() && s.teacherProfile()->uid == me && s.isVerifiedPage();
  return page->reviewsAllowed() || verifiedOwnerSignedIn;
}

}  // namespace

namespace teacher_page_tabs {

// Builds only the selected tab. A value that matches no named tab shows the wall, so the caller
// gets a widget in every case.
QWidget *selectedTab(TeacherProfilePage *page, QWidget *parent) {
  switch (page->state().selectedTab()) {
    case teacher_page_rules::notesTab:
      return notes(page, parent);
    case teacher_page_rules::galleryTab:
      return gallery(page, parent);
    case teacher_page_rules::testimonialsTab:
      return testimonials(page, parent);
    case teacher_page_rules::aboutTab:
      return about(page, parent);
    default:
      return wall(page, parent);
  }
}

// The checks run in a fixed order: blocked, loading, empty, then posts. A block in either
// direction has to be tested first, or posts already loaded would be shown in spite of it.
QWidget *wall(TeacherProfilePage *page, QWidget *parent) {
  TeacherProfilePageState &s = page->state();
  QVBoxLayout *v = nullptr;
  QWidget *box = column(parent, QStringLiteral("wallTab"), &v);
  const bool manage = s.canManageOwnPage();
  // Added before the checks, so the owner can still compose while posts are loading or when there
  // are none.
  if (manage) v->addWidget(composerCard(page, box));
  const bool byMe = s.blockedByMe();
  if (byMe || s.blockingMe()) {
    v->addWidget(emptyCard(box, QStringLiteral("wallBlockedCard"), QStringLiteral("close"),
                           byMe ? QStringLiteral(u"منشورات هذا المعلم مخفية لأنك قمت بحظره")
                                : QStringLiteral(u"لا يمكنك عرض منشورات هذا المعلم حالياً"),
                           {}));
    return box;
  }
  if (s.isLoadingPosts()) {
    v->addWidget(spinner(box));
    return box;
  }
  if (s.teacherPosts().isEmpty()) {
    QFrame *card = emptyCard(
        box, QStringLiteral("wallEmptyCard"), QStringLiteral("article"),
        QStringLiteral(u"حائط منشورات وتحديثات ") + TeachersService::formatAttribution(s.pageName()),
        manage ? QStringLiteral(u"أهلاً بك! يمكنك نشر أول تحديث أو نصيحة لطلابك من الزر أدناه")
               : QStringLiteral(u"لم يقم المعلم بنشر تحديثات حديثة بعد. فعّل زر المتابعة لتصلك منشوراته أولاً بأول"));
    QPointer<TeacherProfilePage> guard(page);
    // The empty card offers one next step at most: publishing for the owner, following for a
    // visitor who does not follow yet, and no button for one who already does.
    if (manage) {
      auto *b = actionButton(card, QStringLiteral(u"نشر أول تحديث"), QStringLiteral("firstPostButton"));
      QObject::connect(b, &QPushButton::clicked, card, [guard] {
        if (guard) guard->openComposer(false);
      });
      card->layout()->addWidget(b);
    } else if (!s.isFollowing()) {
      auto *b = actionButton(card, QStringLiteral(u"متابعة إشعارات المعلم"), QStringLiteral("wallFollowButton"));
      QObject::connect(b, &QPushButton::clicked, card, [guard] {
        if (guard) runDetached(guard->state().toggleFollow());
      });
      card->layout()->addWidget(b);
    }
    v->addWidget(card);
    return box;
  }
  for (const CommunityPost &post : s.teacherPosts()) {
    // The feed's audience rules decide what this viewer may see of each post.
    if (!page->wallShows(post)) continue;
    v->addWidget(buildWallPostCard(page, post, page->wallCardIdentity(post)));
  }
  return box;
}

// Stacks the owner's upload banner, the grade chips and the notes. The chips come before the empty
// check, so a viewer whose chosen grade has no notes can still switch to another.
QWidget *notes(TeacherProfilePage *page, QWidget *parent) {
  TeacherProfilePageState &s = page->state();
  QVBoxLayout *v = nullptr;
  QWidget *box = column(parent, QStringLiteral("notesTab"), &v);
  QPointer<TeacherProfilePage> guard(page);
  if (s.canManageOwnPage()) {
    v->addWidget(headingCard(box, QStringLiteral("notesUploadBanner"), QStringLiteral(u"رفع مذكرة أو ملزمة جديدة"),
                             QStringLiteral(u"انشر ملفاتك وكتبك لطلابك واكسب شارات التميز في الدليل"),
                             QStringLiteral(u"رفع الآن"), QStringLiteral("notesUploadButton"), [guard] {
                               if (guard) guard->openPublishScreen();
                             }));
  }
  const QList<GradeDef> grades = page->noteGrades();
  if (!grades.isEmpty()) {
    // Chip 0 stands for all grades, which shifts the real ones by one: grades[0] is chip 1. A
    // selected grade that is not in this list leaves chip 0 chosen.
    QStringList labels{QStringLiteral(u"كل الصفوف")};
    int selected = 0;
    for (int i = 0; i < grades.size(); ++i) {
      labels << grades[i].shortLabel;
      if (grades[i].gradeId == s.selectedGradeId()) selected = i + 1;
    }
    auto *chips = new ChoiceChips(labels, ChoiceChips::Mode::single, box);
    chips->setObjectName(QStringLiteral("noteGradeChips"));
    // Set before the signal is connected, so this initial choice does not reach the handler below.
    chips->setSelected({selected});
    // The grades are captured by value to match the labels on these chips, even if the page's list
    // changes later.
    QObject::connect(chips, &ChoiceChips::selectionChanged, box, [guard, grades](const QList<int> &chosen) {
      if (!guard) return;
      // A tap on the selected chip leaves it selected.
      if (chosen.isEmpty()) {
        // The state still holds the earlier grade, so drawing again from it brings the selection
        // back.
        guard->redraw();
        return;
      }
      const int i = chosen.first();
      // The inverse of the shift above: chip 2 gives grades[1], and chip 0 gives an empty id,
      // which clears the filter.
      guard->state().setSelectedGrade(i == 0 ? QString() : grades[i - 1].gradeId);
    });
    auto *scroll = new QScrollArea(box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the vertical bar off, the height must fit a full row of chips: a hint of 36 gives 50.
    // Too many grades for the width scroll sideways.
    scroll->setFixedHeight(chips->sizeHint().height() + 14);
    // The scroll area takes ownership of the chips from here on.
    scroll->setWidget(chips);
    v->addWidget(scroll);
  }
  const PostList filtered = page->filteredNotes();
  if (filtered.isEmpty()) {
    v->addWidget(emptyCard(
        box, QStringLiteral("notesEmptyCard"), QStringLiteral("menu_book"), {},
        QStringLiteral(u"سيتم إتاحة أحدث مذكرات هذا المعلم قريباً، فعّل زر المتابعة بالأعلى ليصلك إشعار فور نشرها.")));
    return box;
  }
  for (const Post &note : filtered) v->addWidget(noteCard(page, note, box));
  return box;
}

// Shows the photos in two columns under a heading. A manager also gets upload buttons and a delete
// button on each tile; other viewers can only open the photos.
QWidget *gallery(TeacherProfilePage *page, QWidget *parent) {
  TeacherProfilePageState &s = page->state();
  QVBoxLayout *v = nullptr;
  QWidget *box = column(parent, QStringLiteral("galleryTab"), &v);
  const bool manage = s.canManageOwnPage();
  QPointer<TeacherProfilePage> guard(page);
  // Stays empty for visitors, which makes headingCard leave out its upload button.
  std::function<void()> upload;
  if (manage) upload = [guard] { runDetached(teacher_profile_owner_tools::uploadGalleryPhotos(guard)); };
  v->addWidget(headingCard(box, QStringLiteral("galleryHeader"),
                           QStringLiteral(u"معرض صور وتكريمات ") + TeachersService::formatAttribution(s.pageName()),
                           QStringLiteral(u"شهادات تقدير، صور السناتر والحصص، وأوائل الطلاب"),
                           QStringLiteral(u"رفع صورة"), QStringLiteral("galleryUploadButton"), upload));
  const QStringList photos = page->photos();
  if (photos.isEmpty()) {
    QFrame *card = emptyCard(
        box, QStringLiteral("galleryEmptyCard"), QStringLiteral("view_carousel"),
        manage ? QStringLiteral(u"أهلاً بك! شارك طلابك صور تكريم الأوائل ومجموعات السنتر")
               : QStringLiteral(u"لم يقم المعلم بإضافة صور في معرضه بعد"),
        manage ? QStringLiteral(u"يمكنك رفع شهادات التقدير، لقطات من الحصص، وصور تكريم المتفوقين لإثراء صفحتك.")
               : QStringLiteral(u"سيتم عرض صور وتكريمات المعلم هنا فور إضافتها."));
    if (manage) {
      auto *first =
          actionButton(card, QStringLiteral(u"رفع أول صورة للمعرض"), QStringLiteral("galleryFirstUploadButton"));
      QObject::connect(first, &QPushButton::clicked, card,
                       [guard] { runDetached(teacher_profile_owner_tools::uploadGalleryPhotos(guard)); });
      card->layout()->addWidget(first);
    }
    v->addWidget(card);
    return box;
  }
  auto *grid = new QGridLayout;
  grid->setSpacing(10);
  for (int i = 0; i < photos.size(); ++i) {
    auto *tile = new PostImageTile(photos[i], true, box);
    tile->setObjectName(QStringLiteral("galleryTile"));
    tile->keepAspect(1.05);
    // The viewer receives the whole list and the index of the clicked photo. Both are copied, so
    // they still fit together if the page's photos change.
    QObject::connect(tile, &PostImageTile::clicked, box, [guard, photos, i] {
      if (guard) PostImageGalleryDialog::show(guard->window(), photos, i);
    });
    if (manage) {
      // A child of the tile outside any layout, so it lies over the picture at the position given
      // to move, measured from the tile's left edge in either reading direction.
      auto *remove = new QPushButton(tile);
      remove->setObjectName(QStringLiteral("galleryDeleteButton"));
      remove->setToolTip(QStringLiteral(u"حذف الصورة"));
      remove->setFixedSize(28, 28);
      applyAccentLook(remove, AppTheme::current().danger, AccentLook::filled, QStringLiteral("delete"), 14,
                      AccentPadding::none);
      remove->setIconSize({16, 16});
      remove->move(6, 6);
      const QString &photo = photos[i];
      // Capturing photo by value copies the string even though it is declared as a reference, so
      // the handler does not depend on the local list. The deletion names the photo itself, not
      // its index.
      QObject::connect(remove, &QPushButton::clicked, tile,
                       [guard, photo] { runDetached(teacher_profile_owner_tools::confirmDeletePhoto(guard, photo)); });
    }
    // Fills row by row: index 3 lands in row 1, column 1, and an odd last photo leaves the second
    // cell of its row free.
    grid->addWidget(tile, i / 2, i % 2);
  }
  v->addLayout(grid);
  return box;
}

// Shows a notice when reviews are closed, then the heading, then the testimonials. The notice does
// not end the tab, so existing testimonials stay readable while reviews are closed.
QWidget *testimonials(TeacherProfilePage *page, QWidget *parent) {
  TeacherProfilePageState &s = page->state();
  QVBoxLayout *v = nullptr;
  QWidget *box = column(parent, QStringLiteral("testimonialsTab"), &v);
  const bool manage = s.canManageOwnPage();
  QPointer<TeacherProfilePage> guard(page);
  if (!page->reviewsAllowed()) {
    QFrame *n = community_ui::card(box, QStringLiteral("reviewsClosedNotice"));
    n->layout()->addWidget(community_ui::wrappedText(
        manage ? QStringLiteral(u"🔒 ملاحظة: استقبال التقييمات مغلق حالياً للطلاب (يمكنك تفعيله من زر تعديل البروفايل)")
               : QStringLiteral(u"🔒 استقبال التقييمات وآراء الطلاب متوقف حالياً برغبة المعلم"),
        n, TextRole::label));
    v->addWidget(n);
  }
  const bool canWrite = writesAllowed(page);
  std::function<void()> write;
  // The same right controls this heading button and the one on the empty card, so both appear or
  // disappear together.
  if (canWrite) write = [guard] { runDetached(teacher_page_slots::openAddTestimonialDialog(guard)); };
  v->addWidget(headingCard(box, QStringLiteral("testimonialsHeader"),
                           QStringLiteral(u"مجتمع طلاب ") + TeachersService::formatAttribution(s.pageName()),
                           QStringLiteral(u"99% تقييم إيجابي وتوصية بالمذكرات والشرح"), QStringLiteral(u"اكتب كلمة"),
                           QStringLiteral("writeTestimonialButton"), write));
  if (s.isLoadingTestimonials()) {
    v->addWidget(spinner(box));
    return box;
  }
  QList<TeacherTestimonial> shown;
  for (const TeacherTestimonial &t : s.testimonials()) {
    // Authors blocked by the viewer are dropped before the empty check. If all three of three
    // testimonials come from blocked authors, the empty card appears instead of a bare heading.
    if (!TeacherModerationService::isUserBlockedByMe(t.storedAuthor())) shown.append(t);
  }
  if (shown.isEmpty()) {
    QFrame *card = emptyCard(box, QStringLiteral("testimonialsEmptyCard"), QStringLiteral("forum"),
                             QStringLiteral(u"كن أول من يكتب كلمة شكر أو تقييم لـ ") +
                                 TeachersService::formatAttribution(s.pageName()) + QStringLiteral("!"),
                             QStringLiteral(u"شارك زملاءك تجربتك مع المذكرات لمساعدة الطلاب الآخرين"));
    if (canWrite) {
      auto *b = actionButton(card, QStringLiteral(u"كتابة تقييم الآن"), QStringLiteral("firstTestimonialButton"));
      QObject::connect(b, &QPushButton::clicked, card,
                       [guard] { runDetached(teacher_page_slots::openAddTestimonialDialog(guard)); });
      card->layout()->addWidget(b);
    }
    v->addWidget(card);
    return box;
  }
  for (const TeacherTestimonial &t : shown) v->addWidget(testimonialCard(page, t, box));
  return box;
}

// While the profile is loading, only the spinner is shown, because the bio and the contact card
// are both built from profile data and would otherwise start out incomplete.
QWidget *about(TeacherProfilePage *page, QWidget *parent) {
  QVBoxLayout *v = nullptr;
  QWidget *box = column(parent, QStringLiteral("aboutTab"), &v);
  if (page->state().isLoadingProfile()) {
    v->addWidget(spinner(box));
    return box;
  }
  QFrame *card = community_ui::card(box, QStringLiteral("aboutCard"));
  card->layout()->addWidget(
      community_ui::wrappedText(QStringLiteral(u"نبذة تعريفية عن المعلم"), card, TextRole::subtitle));
  auto *bio = new TextExcerpt(page->bioText(), card);
  bio->label()->setObjectName(QStringLiteral("aboutBio"));
  setTextRole(bio->label(), TextRole::body);
  card->layout()->addWidget(bio);
  v->addWidget(card);
  v->addWidget(teacher_page_slots::contactAndBookingCard(page, box));
  return box;
}

}  // namespace teacher_page_tabs
