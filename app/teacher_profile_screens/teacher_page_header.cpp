/*
 * Builds the top part of a teacher's page, from the cover down to the tab pills, as widgets added
 * to a column the caller supplies. addFrame stacks the cover band, the identity block, the
 * notices, the action row, the stats card and finally tabBar, which can also be called alone.
 * Texts, counts and choices are read from the page and its state once, while building, so a later
 * change of state shows only when the widgets are built again. Clicks go the other way, into the
 * state's setters or into detached tasks. Handlers reach the page through a QPointer, because it
 * may be destroyed before a click or a task gets to it.
 */
#include "teacher_profile_screens/teacher_page_header.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include "community/teacher_moderation_service.h"
#include "community_screens/community_widgets.h"
#include "platform/core/detached_task.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/text_excerpt.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/divider.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "services/grade_option.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_accounts_ui/teacher_cover_strip.h"
#include "teacher_accounts/teacher_file_grouping.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_profile/teacher_page_rules.h"
#include "teacher_profile_screens/teacher_page_slots.h"
#include "teacher_profile_screens/teacher_profile_owner_tools.h"
#include "teacher_profile_screens/teacher_profile_page.h"

namespace {
// These two sizes fix the whole overlap: the avatar's centre lies on the cover's lower edge, so
// the band needs 165 for the cover and then half of the ring around the avatar.
constexpr int kCoverHeight = 165;
constexpr int kAvatarRadius = 46;

// The text colour is captured by value and the theme argument is ignored, so the pill keeps the
// colours it was built with until it is built again.
QLabel *pillLabel(const QString &text, const QColor &fg, const QColor &bg, QWidget *parent) {
  auto *chip = new StatusChip(text, bg, parent);
  chip->setFilled([fg](const ThemeColors &) { return fg; });
  return chip;
}

// The cover band with the avatar standing over its lower edge; the children are placed by
// hand because they overlap.
class CoverBand : public QWidget {
 public:
  // Creates the children without placing them; resizeEvent does that. The chips for changing cover
  // and photo are created only for someone who may manage the page, and otherwise their pointers
  // stay null.
  CoverBand(TeacherProfilePage *page, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("teacherCoverBand"));
    // 165 + 46 + 4 = 215, which is the cover plus half of the 100 wide ring. A larger ring margin
    // needs the same change here, or the ring's lower edge is cut off.
    setFixedHeight(kCoverHeight + kAvatarRadius + 4);
    const TeacherProfilePageState &s = page->state();
    const bool manage = s.canManageOwnPage();
    const ThemeColors c = AppTheme::current();
    cover_ = new TeacherCoverStrip(this);
    cover_->setObjectName(QStringLiteral("teacherCover"));
    // The cover comes from teacherProfile(), while the photo below comes from shownProfile();
    // without a profile the strip is given an empty value.
    cover_->setCoverValue(s.teacherProfile() ? s.teacherProfile()->coverUrl : QString());
    badge_ = pillLabel(QStringLiteral(u"مُعلم لغة إنجليزية"), c.onBrand, c.brand, this);
    badge_->setObjectName(QStringLiteral("coverBadge"));
    if (manage) {
      changeCover_ =
          new QPushButton(Icons::icon(QStringLiteral("edit"), c.onBrand, 16), QStringLiteral(u"تغيير الغلاف"), this);
      changeCover_->setObjectName(QStringLiteral("changeCoverChip"));
      changeCover_->setCursor(Qt::PointingHandCursor);
      applyAccentLook(changeCover_, c.onBrand, AccentLook::veil, {}, 14);
      // The lambda copies the guard, so it turns null by itself when the page is destroyed. It is
      // handed to the task as it is, unlike in the handlers that call the page directly and must
      // test it first.
      QPointer<TeacherProfilePage> guard(page);
      connect(changeCover_, &QPushButton::clicked, this,
              [guard] { runDetached(teacher_profile_owner_tools::changeCover(guard)); });
    }
    const auto shown = s.shownProfile();
    // A missing profile and a profile with an empty photo address both end in the page's fallback
    // photo.
    const QString photo = shown && !shown->photoUrl.isEmpty() ? shown->photoUrl : page->fallbackPhoto();
    // A ring in the page's colour parts the avatar from the cover.
    auto *ring = new IconBadge(2 * kAvatarRadius + 8, this);
    // Given as a function of the theme, not as a captured colour, so the ring can match whatever
    // background the theme passes in.
    ring->setAccent([](const ThemeColors &t) { return t.background; }, IconBadge::Fill::filled);
    ring_ = ring;
    // The avatar is a child of the ring, not of the band, so moving or raising the ring carries it
    // along.
    avatar_ = new TeacherAvatarWidget(photo, kAvatarRadius, false, ring_);
    avatar_->setObjectName(QStringLiteral("teacherAvatar"));
    // Half of the 8 added to the ring's diameter, which leaves an even rim of 4 around the avatar.
    avatar_->move(4, 4);
    if (manage) {
      camera_ = new QPushButton(this);
      camera_->setObjectName(QStringLiteral("changeAvatarButton"));
      camera_->setToolTip(QStringLiteral(u"تغيير الصورة الشخصية"));
      camera_->setFixedSize(30, 30);
      camera_->setCursor(Qt::PointingHandCursor);
      applyAccentLook(camera_, c.brand, AccentLook::filled, QStringLiteral("edit"), 15, AccentPadding::none);
      camera_->setIconSize({16, 16});
      QPointer<TeacherProfilePage> guard(page);
      connect(camera_, &QPushButton::clicked, this,
              [guard] { runDetached(teacher_profile_owner_tools::changeAvatar(guard)); });
    }
    // Independent of the manage test, so an owner can have both the camera button and this mark;
    // they take opposite lower corners of the ring.
    if (s.isVerifiedPage()) {
      verified_ = new QLabel(this);
      verified_->setObjectName(QStringLiteral("avatarVerifiedMark"));
      verified_->setPixmap(Icons::pixmap(QStringLiteral("verified_user"), c.primary, 24));
    }
  }

 protected:
  // Places all children by hand, since no layout manages them. Qt delivers a resize event before a
  // widget is first shown, so this also does the first placement. In a band 400 wide, the 100 wide
  // ring lands at x = 150 and y = 165 - 50 = 115, ending at 215, the band's full height.
  void resizeEvent(QResizeEvent *event) override {
    QWidget::resizeEvent(event);
    const int w = width();
    cover_->setGeometry(0, 0, w, kCoverHeight);
    // Without a layout nothing else gives the badge its size, and its width is needed to align it
    // to the right edge. The cover chip and the verified mark are sized for the same reason.
    badge_->adjustSize();
    // Right to left: the badge sits in the band's top right corner, the cover chip top left.
    badge_->move(w - badge_->width() - 12, 12);
    if (changeCover_) {
      changeCover_->adjustSize();
      changeCover_->move(12, 12);
    }
    const int ringX = (w - ring_->width()) / 2, ringY = kCoverHeight - ring_->height() / 2;
    ring_->move(ringX, ringY);
    // The order of the raise() calls matters: the ring must come above the cover, then the camera
    // button and the verified mark above the ring. Raising the ring last would hide them.
    ring_->raise();
    if (camera_) {
      // Lower left corner of the ring, 2 in from its edges. With the ring at 150, 115 the 30 high
      // button goes to x = 152, y = 115 + 100 - 30 - 2 = 183.
      camera_->move(ringX + 2, ringY + ring_->height() - camera_->height() - 2);
      camera_->raise();
    }
    if (verified_) {
      verified_->adjustSize();
      verified_->move(ringX + ring_->width() - verified_->width() - 2,
                      ringY + ring_->height() - verified_->height() - 2);
      verified_->raise();
    }
  }

 private:
  // Qt's parent links own these widgets; the pointers are kept only for placing them and are never
  // deleted here.
  TeacherCoverStrip *cover_ = nullptr;
  QLabel *badge_ = nullptr;
  // Null when the viewer may not manage the page, as is camera_; resizeEvent must test both before
  // use.
  QPushButton *changeCover_ = nullptr;
  QFrame *ring_ = nullptr;
  TeacherAvatarWidget *avatar_ = nullptr;
  QPushButton *camera_ = nullptr;
  // Null unless the page is verified.
  QLabel *verified_ = nullptr;
};

// Stacks the name, a centred row of chips, the school line and the bio. The box belongs to the
// given parent, and the caller only has to add it to a layout.
QWidget *identity(TeacherProfilePage *page, QWidget *parent) {
  const TeacherProfilePageState &s = page->state();
  const ThemeColors c = AppTheme::current();
  auto *box = new QWidget(parent);
  box->setObjectName(QStringLiteral("teacherIdentity"));
  auto *v = new QVBoxLayout(box);
  v->setContentsMargins(16, 0, 16, 0);
  v->setSpacing(6);
  const bool verified = s.isVerifiedPage();
  auto *name = new QLabel(s.pageName() + (verified ? QStringLiteral(u" ✔") : QString()), box);
  name->setObjectName(QStringLiteral("teacherName"));
  name->setAlignment(Qt::AlignCenter);
  name->setWordWrap(true);
  setTextRole(name, TextRole::headline);
  v->addWidget(name);

  // The rank depends on both the teacher's place in the directory and the number of files; title,
  // tier text and colour come from the one result, so the two chips below cannot disagree.
  const TeacherRankInfo rank =
      teacher_file_grouping::rankInfo(page->directoryRank(), static_cast<int>(page->teacherNotes().size()));
  auto *badgeRow = new QHBoxLayout;
  badgeRow->setSpacing(6);
  // This stretch and the one after the last chip share the spare width, which keeps the chips
  // centred.
  badgeRow->addStretch();
  badgeRow->addWidget(pillLabel(verified ? QStringLiteral(u"معلم معتمد رسمياً") : QStringLiteral(u"معلم لغة إنجليزية"),
                                c.primary, c.selectionTint, box));
  // The rank's colour is the same in both modes: the kit's tinted chip deepens or lightens its
  // text until it reads on the mode's ground.
  auto *rankLabel = new StatusChip(rank.title, rank.color, box);
  rankLabel->setTint(kTintUnderText);
  rankLabel->setObjectName(QStringLiteral("rankBadge"));
  badgeRow->addWidget(rankLabel);
  auto *tier = new StatusChip(rank.tierText, rank.color, box);
  tier->setTint(kTintUnderText);
  tier->setObjectName(QStringLiteral("tierBadge"));
  badgeRow->addWidget(tier);
  badgeRow->addStretch();
  v->addLayout(badgeRow);

  const auto shown = s.shownProfile();
  // Collects only the parts that are filled in, so the separator appears only between two of them.
  // School "A" and governorate "B" give "A  •  B", "A" alone gives "A", and with neither no label
  // is made.
  QStringList place;
  if (shown && !shown->schoolName.isEmpty()) place << shown->schoolName;
  if (shown && !shown->governorate.isEmpty()) place << shown->governorate;
  if (!place.isEmpty()) {
    auto *school = community_ui::caption(place.join(QStringLiteral(u"  •  ")), box);
    school->setObjectName(QStringLiteral("teacherSchoolLine"));
    school->setAlignment(Qt::AlignCenter);
    v->addWidget(school);
  }
  // The header shows the bio's first lines; a long one (stored before its limit) opens further
  // part by part, and the about tab shows it too.
  auto *bio = new TextExcerpt(page->bioText(), box, 300, 4);
  bio->label()->setObjectName(QStringLiteral("teacherBio"));
  // Role and alignment are set on the inner label, because the excerpt widget is a wrapper around
  // the text.
  setTextRole(bio->label(), TextRole::body);
  bio->label()->setAlignment(Qt::AlignCenter);
  v->addWidget(bio);
  return box;
}

// Callers add their own buttons under the text through the returned frame's layout. addFrame casts
// that layout to QVBoxLayout, so its type must not change without changing the cast too.
QFrame *notice(QWidget *parent, const QString &objectName, const QString &text, const QColor &tone) {
  auto *frame = new CardFrame(parent, 12);
  frame->setObjectName(objectName);
  // The fill uses the tone at 30 / 255, about 0.12, and the border uses it in full, so one colour
  // marks the notice while its text stays readable.
  frame->setFill(CardFrame::fixed(tone, 30 / 255.0));
  frame->setBorder(CardFrame::fixed(tone));
  auto *v = new QVBoxLayout(frame);
  v->setContentsMargins(12, 10, 12, 10);
  auto *label = community_ui::wrappedText(text, frame, TextRole::label);
  // The label's name is derived from the frame's: "blockNotice" gives "blockNoticeText".
  label->setObjectName(objectName + QStringLiteral("Text"));
  v->addWidget(label);
  return frame;
}

// Filled, its text in the colour on the brand; outlined, in the accent itself.
QPushButton *toneButton(const QString &text, const QColor &fill, QWidget *parent, bool outlined = false) {
  auto *b = new QPushButton(text, parent);
  b->setCursor(Qt::PointingHandCursor);
  applyAccentLook(b, fill, outlined ? AccentLook::outlined : AccentLook::filled);
  return b;
}

// The button has no text, so the tooltip is its only wording. The given colour applies to the icon
// alone; the outline takes the theme's neutral variant. Padding is off because the size is fixed
// at 44 by 40.
QPushButton *iconButton(const QString &icon, const QString &tip, const QColor &color, QWidget *parent) {
  auto *b = new QPushButton(Icons::icon(icon, color, 20), QString(), parent);
  b->setToolTip(tip);
  b->setFixedSize(44, 40);
  b->setCursor(Qt::PointingHandCursor);
  applyAccentLook(b, AppTheme::current().outlineVariant, AccentLook::outlined, {}, 12, AccentPadding::none);
  return b;
}

// Passes no count at all while there are no stats, rather than a zero, so that counterText can
// tell "unknown" from "none". The like button and the stats card both use this, which keeps their
// figures the same.
QString likesText(const TeacherProfilePageState &s) {
  return teacher_page_rules::counterText(s.stats() ? std::optional<qint64>(s.stats()->likes) : std::nullopt,
                                         s.statsReady(), s.isLiked());
}

QString followersText(const TeacherProfilePageState &s) {
  return teacher_page_rules::counterText(s.stats() ? std::optional<qint64>(s.stats()->followers) : std::nullopt,
                                         s.statsReady(), s.isFollowing());
}

// Makes one of two rows. A viewer who may manage the page gets edit, QR card and preview, and the
// function returns early; anyone else gets follow, like, contact if allowed, and share.
QWidget *mainRow(TeacherProfilePage *page, QWidget *parent) {
  TeacherProfilePageState &s = page->state();
  const ThemeColors c = AppTheme::current();
  QPointer<TeacherProfilePage> guard(page);
  auto *row = new QWidget(parent);
  row->setObjectName(QStringLiteral("teacherMainRow"));
  auto *h = new QHBoxLayout(row);
  h->setContentsMargins(16, 0, 16, 0);
  h->setSpacing(8);
  if (s.canManageOwnPage()) {
    auto *edit = toneButton(QStringLiteral(u"تعديل الهوية والمواعيد"), c.brand, row);
    edit->setObjectName(QStringLiteral("ownerEditButton"));
    QObject::connect(edit, &QPushButton::clicked, row,
                     [guard] { runDetached(teacher_profile_owner_tools::openEditProfileSheet(guard)); });
    h->addWidget(edit, 1);
    auto *qr = toneButton(QStringLiteral(u"بطاقة QR"), c.success, row, true);
    qr->setObjectName(QStringLiteral("ownerQrButton"));
    QObject::connect(qr, &QPushButton::clicked, row, [guard] {
      if (guard) guard->openQrCardSheet();
    });
    h->addWidget(qr);
    auto *preview =
        iconButton(QStringLiteral("visibility"), QStringLiteral(u"معاينة صفحتك كما يراها الطالب"), c.primary, row);
    preview->setObjectName(QStringLiteral("previewButton"));
    // Sets only the flag in the state. The way back is the button in the preview notice that
    // addFrame builds, which clears the same flag.
    QObject::connect(preview, &QPushButton::clicked, row, [guard] {
      if (guard) guard->state().setPreviewAsVisitor(true);
    });
    h->addWidget(preview);
    return row;
  }
  auto *follow = s.isFollowing() ? toneButton(QStringLiteral(u"✓ مُتابَع"), c.success, row)
                                 : toneButton(QStringLiteral(u"متابعة"), c.brand, row);
  // Replaces the label given just above, so this is the text a visitor who does not follow the
  // teacher sees.
  if (!s.isFollowing()) follow->setText(QStringLiteral(u"🔔 متابعة"));
  follow->setObjectName(QStringLiteral("followButton"));
  QObject::connect(follow, &QPushButton::clicked, row, [guard] {
    if (guard) runDetached(guard->state().toggleFollow());
  });
  h->addWidget(follow, 1);
  auto *like = new QPushButton(likesText(s), row);
  like->setObjectName(QStringLiteral("likeButton"));
  like->setCursor(Qt::PointingHandCursor);
  // A liked page gets the outlined look with the full heart, any other the neutral look with the
  // hollow heart. The button's text is the counter, so the icon is what says "like".
  applyAccentLook(like, c.danger, s.isLiked() ? AccentLook::outlined : AccentLook::neutral,
                  s.isLiked() ? QStringLiteral("favorite") : QStringLiteral("favorite_outlined"), 12,
                  AccentPadding::roomy);
  QObject::connect(like, &QPushButton::clicked, row, [guard] {
    if (guard) runDetached(guard->state().toggleLike());
  });
  h->addWidget(like);
  if (page->contactAllowed()) {
    auto *contact = iconButton(QStringLiteral("forum"), QStringLiteral(u"حجز واستفسار سريع"), c.success, row);
    contact->setObjectName(QStringLiteral("quickContactButton"));
    // The profile is read again at the click, not captured while building, so the number used is
    // the one the state holds at that moment.
    QObject::connect(contact, &QPushButton::clicked, row, [guard] {
      if (!guard) return;
      const auto shown = guard->state().shownProfile();
      QString number;
      // Only a null whatsapp falls back to the phone. An empty but non-null one is kept, and then
      // leads to the about tab below even if a phone is stored.
      if (shown) number = !shown->whatsapp.isNull() ? shown->whatsapp : shown->phone;
      // With no usable number the click opens the about tab instead of a chat. Trimming serves
      // this test only; the number is passed on as stored.
      if (number.trimmed().isEmpty()) {
        guard->state().setSelectedTab(teacher_page_rules::aboutTab);
        return;
      }
      teacher_page_slots::launchWhatsApp(number, guard->state().pageName());
    });
    h->addWidget(contact);
  }
  auto *share = iconButton(QStringLiteral("share"), QStringLiteral(u"مشاركة بروفايل المعلم"), c.brand, row);
  share->setObjectName(QStringLiteral("visitorShareButton"));
  QObject::connect(share, &QPushButton::clicked, row,
                   [guard] { runDetached(teacher_profile_owner_tools::shareProfile(guard)); });
  h->addWidget(share);
  return row;
}

// The value label's name is built from the box's, so "statLikes" holds "statLikesValue". Renaming
// a badge renames both.
QWidget *statBadge(const QString &value, const QString &label, const QString &objectName, QWidget *parent) {
  auto *box = new QWidget(parent);
  box->setObjectName(objectName);
  auto *v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  auto *number = community_ui::wrappedText(value, box, TextRole::title);
  number->setObjectName(objectName + QStringLiteral("Value"));
  number->setAlignment(Qt::AlignCenter);
  auto *caption = community_ui::caption(label, box);
  caption->setAlignment(Qt::AlignCenter);
  v->addWidget(number);
  v->addWidget(caption);
  return box;
}

// Four cells of equal stretch with dividers between them. The first three are files, followers and
// likes; the last depends on whether there is a rating.
QWidget *statsCard(TeacherProfilePage *page, QWidget *parent) {
  const TeacherProfilePageState &s = page->state();
  QFrame *card = community_ui::card(parent, QStringLiteral("teacherStatsCard"));
  auto *h = new QHBoxLayout;
  // The cast relies on community_ui::card giving its frame a QVBoxLayout; the plain QLayout that
  // layout() returns has no addLayout.
  static_cast<QVBoxLayout *>(card->layout())->addLayout(h);
  h->addWidget(statBadge(QString::number(page->teacherNotes().size()), QStringLiteral(u"مذكرة"),
                         QStringLiteral("statNotes"), card),
               1);
  h->addWidget(new Divider(card, Qt::Vertical));
  h->addWidget(statBadge(followersText(s), QStringLiteral(u"متابع"), QStringLiteral("statFollowers"), card), 1);
  h->addWidget(new Divider(card, Qt::Vertical));
  h->addWidget(statBadge(likesText(s), QStringLiteral(u"إعجاب"), QStringLiteral("statLikes"), card), 1);
  h->addWidget(new Divider(card, Qt::Vertical));
  // Tests whether an average exists, not its value, so a present average of 0 would still be
  // shown. 4.26 reads as "★ 4.3". Without an average the cell counts the grades the files cover,
  // under the same object name.
  if (const auto average = s.averageRating())
    h->addWidget(statBadge(QStringLiteral(u"★ ") + QString::number(*average, 'f', 1), QStringLiteral(u"التقييم"),
                           QStringLiteral("statFourth"), card),
                 1);
  else
    h->addWidget(statBadge(QString::number(page->noteGrades().size()), QStringLiteral(u"صفوف"),
                           QStringLiteral("statFourth"), card),
                 1);
  return card;
}

}  // namespace

namespace teacher_page_header {

// A pill's position is its tab number: the index is compared with selectedTab() and sent to
// setSelectedTab(). Labels and icons must therefore keep the same length and order, and must agree
// with teacher_page_rules::aboutTab, which other handlers use to open a tab.
QWidget *tabBar(TeacherProfilePage *page, QWidget *parent) {
  const TeacherProfilePageState &s = page->state();
  const ThemeColors c = AppTheme::current();
  auto *scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("teacherTabBar"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the tray widen to fill the bar when there is room. When the pills need more width, the
  // bar scrolls sideways; only the vertical scroll bar is switched off.
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(62);
  auto *tray = new CardFrame(scroll, 14);
  tray->setObjectName(QStringLiteral("teacherTabTray"));
  tray->setFill([](const ThemeColors &t) { return t.pill; });
  tray->setBorder({});
  auto *h = new QHBoxLayout(tray);
  h->setContentsMargins(6, 6, 6, 6);
  h->setSpacing(4);
  // The files pill counts the filtered notes, while the stats card counts all of teacherNotes(),
  // so the two numbers may differ while a filter is on.
  const QStringList labels{QStringLiteral(u"المنشورات (%1)").arg(s.teacherPosts().size()),
                           QStringLiteral(u"المذكرات (%1)").arg(page->filteredNotes().size()),
                           QStringLiteral(u"معرض الصور (%1)").arg(page->photos().size()),
                           QStringLiteral(u"التقييمات (%1)").arg(s.testimonials().size()),
                           QStringLiteral(u"عن المعلم")};
  const QStringList icons{QStringLiteral("article"), QStringLiteral("menu_book"), QStringLiteral("view_carousel"),
                          QStringLiteral("workspace_premium"), QStringLiteral("person")};
  QPointer<TeacherProfilePage> guard(page);
  for (int i = 0; i < labels.size(); ++i) {
    const bool selected = s.selectedTab() == i;
    // The selected pill's text and icon take the primary colour, which reads on the surface in both modes.
    auto *pill = new QPushButton(Icons::icon(icons[i], selected ? c.primary : c.caption, 18), labels[i], tray);
    pill->setObjectName(QStringLiteral("tabPill%1").arg(i));
    // The pills share no exclusive group; which one is checked is decided here from the state, and
    // a click only reports the new tab.
    pill->setCheckable(true);
    pill->setChecked(selected);
    pill->setCursor(Qt::PointingHandCursor);
    // The selected pill stands out of the tray as a surface; the others are quiet text.
    applyAccentLook(pill, c.caption, selected ? AccentLook::neutral : AccentLook::text, {}, 11);
    // The index is captured by value, so each pill keeps its own number after the loop has moved
    // on.
    QObject::connect(pill, &QPushButton::clicked, tray, [guard, i] {
      if (guard) guard->state().setSelectedTab(i);
    });
    h->addWidget(pill);
  }
  h->addStretch();
  scroll->setWidget(tray);
  return scroll;
}

// Appends to the column without clearing it, so a second call on the same column would add a
// second header. The column must already be installed on a widget, because its parentWidget()
// becomes the parent of everything made here.
void addFrame(TeacherProfilePage *page, QVBoxLayout *column) {
  TeacherProfilePageState &s = page->state();
  QWidget *parent = column->parentWidget();
  const ThemeColors c = AppTheme::current();
  QPointer<TeacherProfilePage> guard(page);
  column->addWidget(new CoverBand(page, parent));
  column->addWidget(identity(page, parent));

  // The two flags are used apart: either one allows the preview notice, while the account notice
  // needs a self account that is not yet the verified owner.
  const bool self = s.isSelfAccount();
  const bool verifiedOwner = s.isOwner();
  auto *notices = new QVBoxLayout;
  notices->setContentsMargins(16, 0, 16, 0);
  notices->setSpacing(8);
  // The ownership test keeps this notice, and its button back to managing, away from ordinary
  // visitors even if the preview flag is set.
  if (s.previewAsVisitor() && (self || verifiedOwner)) {
    QFrame *n = notice(parent, QStringLiteral("previewNotice"),
                       QStringLiteral(u"أنت تشاهد صفحتك الآن كما تظهر للطلاب وأولياء الأمور"), c.primary);
    auto *back = toneButton(QStringLiteral(u"العودة للإدارة"), c.brand, n);
    back->setObjectName(QStringLiteral("backToManageButton"));
    QObject::connect(back, &QPushButton::clicked, n, [guard] {
      if (guard) guard->state().setPreviewAsVisitor(false);
    });
    n->layout()->addWidget(back);
    notices->addWidget(n);
  }
  column->addLayout(notices);
  column->addWidget(mainRow(page, parent));

  auto *after = new QVBoxLayout;
  after->setContentsMargins(16, 0, 16, 0);
  after->setSpacing(8);
  const auto shown = s.shownProfile();
  // Counts as 0 when there is no profile, which also keeps the schedules button away.
  const int schedules = shown ? static_cast<int>(shown->centerSchedules.size()) : 0;
  if (!s.canManageOwnPage() && page->contactAllowed() && schedules > 0) {
    auto *b =
        toneButton(QStringLiteral(u"مواعيد الحصص والسناتر المتاحة (%1) — اضغط للحجز المباشر عبر واتساب").arg(schedules),
                   c.success, parent, true);
    b->setObjectName(QStringLiteral("schedulesNotice"));
    // Leads to the about tab, the same place the quick contact button opens when it finds no
    // number.
    QObject::connect(b, &QPushButton::clicked, b, [guard] {
      if (guard) guard->state().setSelectedTab(teacher_page_rules::aboutTab);
    });
    after->addWidget(b);
  }
  // If both sides have blocked each other, the viewer's own block decides the text. Only that one
  // can be lifted here, so the unblock button is left out when the block is solely the teacher's.
  const bool byMe = s.blockedByMe();
  if (byMe || s.blockingMe()) {
    QFrame *n = notice(parent, QStringLiteral("blockNotice"),
                       byMe ? QStringLiteral(u"قمت بحظر هذا المعلم — التفاعل والمنشورات مخفية عنك.")
                            : QStringLiteral(u"التفاعل مع صفحة هذا المعلم مقيد حالياً."),
                       c.danger);
    if (byMe) {
      auto *unblock = toneButton(QStringLiteral(u"إلغاء الحظر"), c.success, n);
      unblock->setObjectName(QStringLiteral("unblockButton"));
      QObject::connect(unblock, &QPushButton::clicked, n, [guard] {
        if (guard) runDetached(guard->unblockTeacher(false));
      });
      n->layout()->addWidget(unblock);
    }
    after->addWidget(n);
  }
  if (self && !verifiedOwner) {
    // A missing claim status and any status other than "pending" are treated alike: the notice
    // invites a claim and shows the claim button. Sign-out is offered either way.
    const bool pending = s.claimStatus() && *s.claimStatus() == QLatin1String("pending");
    QFrame *n = notice(parent, QStringLiteral("accountStatusNotice"),
                       pending ? QStringLiteral(u"⏳ حسابك مسجّل وطلب توثيق صفحتك قيد المراجعة")
                               : QStringLiteral(u"أنت مسجّل الدخول بهذا الحساب (بانتظار التوثيق)"),
                       pending ? c.warning : c.primary);
    auto *buttons = new QHBoxLayout;
    if (!pending) {
      auto *claim = toneButton(QStringLiteral(u"توثيق صفحتي"), c.brand, n);
      claim->setObjectName(QStringLiteral("claimPageButton"));
      QObject::connect(claim, &QPushButton::clicked, n,
                       [guard] { runDetached(teacher_page_slots::handleClaimTeacher(guard)); });
      buttons->addWidget(claim);
    }
    auto *out = toneButton(QStringLiteral(u"تسجيل الخروج"), c.danger, n, true);
    out->setObjectName(QStringLiteral("statusSignOutButton"));
    QObject::connect(out, &QPushButton::clicked, n,
                     [guard] { runDetached(teacher_profile_owner_tools::confirmSignOut(guard)); });
    buttons->addWidget(out);
    buttons->addStretch();
    // addLayout needs the box layout that notice() installs, hence the cast.
    static_cast<QVBoxLayout *>(n->layout())->addLayout(buttons);
    after->addWidget(n);
  }
  // The stats go into a holder of their own, added after the notices, so they stay directly above
  // the tabs however many notices are shown.
  auto *statsHolder = new QVBoxLayout;
  statsHolder->setContentsMargins(16, 0, 16, 0);
  statsHolder->addWidget(statsCard(page, parent));
  after->setContentsMargins(16, 0, 16, 0);
  column->addLayout(after);
  column->addLayout(statsHolder);
  auto *tabs = new QHBoxLayout;
  tabs->setContentsMargins(16, 0, 16, 0);
  tabs->addWidget(tabBar(page, parent));
  column->addLayout(tabs);
}

}  // namespace teacher_page_header
