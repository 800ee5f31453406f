/*
 * Draws the builder's picture of the student app from an editing draft. The constructor does the
 * whole job in one pass, from top to bottom: the coloured header, then the navigation row that
 * navigationItems derives from the draft's switches, then the link row. The card keeps no state of
 * its own, so it shows the draft as it was at construction and a later edit needs a new card.
 * Theme-dependent colours are handed to the widgets as functions of the theme, while the teacher's
 * chosen colour is a fixed value inside them.
 */
#include "academy_screens/teacher_app_preview_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "academy/teacher_app_config.h"
#include "academy_screens/academy_widgets.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/note_label.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"

namespace {
// The icons follow the theme like the labels beside them: the selected item and the link in the
// app's colour (the surface's own text in dark mode, where a deep colour would not read).
IconBadge::ColorRole accentRole(const QColor &theme) {
  // The colour is captured by value: the returned function outlives this call, so a captured
  // reference could dangle.
  return [theme](const ThemeColors &c) { return c.dark ? c.onSurface : theme; };
}

// Marks on the coloured header are white like its text.
IconBadge::ColorRole onHeader() {
  return [](const ThemeColors &) { return QColor(Qt::white); };
}

// A bare icon: the tint strength of 0.0 leaves no disc behind the mark, unlike the verified mark
// below, which uses 1.0 for a full one.
IconBadge *icon(const QString &name, const IconBadge::ColorRole &color, QWidget *parent) {
  auto *badge = new IconBadge(22, parent);
  badge->setAccent(color, IconBadge::Fill::tinted, 0.0);
  badge->setMarkColor(color);
  badge->setIconName(name, 20);
  // Clicks pass through to the widget underneath, so a tap on an icon in the link row still
  // reaches the button.
  badge->setAttribute(Qt::WA_TransparentForMouseEvents);
  return badge;
}
}  // namespace

// Home is added without a condition, so the list is never empty and its first entry is the one the
// constructor shows as selected. The other three keep a fixed order, and one appears when at least
// one switch of its group is on. With just showNotes and showContact on, the result is home, quiz
// and event.
QList<TeacherAppPreviewCard::NavigationItem> TeacherAppPreviewCard::navigationItems(const TeacherAppDraft &d) {
  QList<NavigationItem> items{{QStringLiteral(u"الرئيسية"), QStringLiteral("home")}};
  namespace setting = teacher_app_settings;
  // Takes addresses because an initializer_list cannot hold references; stops at the first switch
  // that is on.
  const auto any = [&d](std::initializer_list<const TeacherAppFlag *> flags) {
    for (const TeacherAppFlag *flag : flags) {
      if (d.flag(*flag)) return true;
    }
    return false;
  };
  if (any({&setting::enableGames, &setting::enableDictionary, &setting::enableDictation, &setting::enableQuestionBank,
           &setting::enableAiTutor}))
    items.append({QStringLiteral(u"الألعاب والمذاكرة"), QStringLiteral("sports_esports")});
  if (any({&setting::showExams, &setting::showNotes}))
    items.append({QStringLiteral(u"الاختبارات والمذكرات"), QStringLiteral("quiz")});
  if (any({&setting::showSchedules, &setting::showBooking, &setting::showContact}))
    items.append({QStringLiteral(u"الحجز والتواصل"), QStringLiteral("event")});
  return items;
}

// The profile may be absent; the avatar then gets an empty address, the name has no fallback and
// the verified mark is left out. The draft, the profile and the link are read during construction
// and not kept by the card itself.
TeacherAppPreviewCard::TeacherAppPreviewCard(const TeacherAppDraft &draft, const std::optional<TeacherProfile> &profile,
                                             const QString &link, const std::function<void()> &copyLink,
                                             QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("builderPreviewCard"));
  const QColor theme = draft.themeColor();
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *card = new CardFrame(this, 18);
  card->setBorder(CardFrame::fixed(theme));
  outer->addWidget(card);
  auto *column = new QVBoxLayout(card);
  // No margin at the top and sides lets the header fill the card up to its edges; the 8 pixels
  // below keep the link row off the bottom border.
  column->setContentsMargins(0, 0, 0, 8);

  GradientCard *header = academy_ui::colorHeader(theme, card, 16);
  header->setObjectName(QStringLiteral("previewHeader"));
  auto *head = new QVBoxLayout(header);
  auto *chips = new QHBoxLayout;
  const bool on = draft.flag(teacher_app_settings::enabled);
  // A green dot while the app is on, a red one while it is paused.
  auto *dot = new IconBadge(8, header);
  dot->setAccent(QColor(on ? ThemeAccents::mint : ThemeAccents::alertRed), IconBadge::Fill::filled);
  chips->addWidget(dot);
  auto *status =
      new QLabel(on ? QStringLiteral(u"معاينة حية • التطبيق مفعّل") : QStringLiteral(u"التطبيق متوقف مؤقتاً"), header);
  status->setObjectName(QStringLiteral("previewStatus"));
  chips->addWidget(status);
  chips->addStretch(1);
  // A passcode of nothing but spaces counts as none. The chip tells that a code is set and does
  // not show the code.
  if (!draft.text(teacher_app_settings::accessPasscode).trimmed().isEmpty()) {
    chips->addWidget(icon(QStringLiteral("lock"), onHeader(), header));
    auto *lock = new QLabel(QStringLiteral(u"محمي برمز"), header);
    lock->setObjectName(QStringLiteral("previewLock"));
    chips->addWidget(lock);
  }
  head->addLayout(chips);
  auto *who = new QHBoxLayout;
  who->addWidget(new TeacherAvatarWidget(profile ? profile->photoUrl : QString(), 26, true, header));
  auto *titles = new QVBoxLayout;
  who->addLayout(titles, 1);
  head->addLayout(who);
  QString name = draft.text(teacher_app_settings::appName).trimmed();
  // An app name that is empty or all spaces falls back to the account's display name; without a
  // profile the title stays empty.
  if (name.isEmpty() && profile) name = profile->displayName;
  auto *nameRow = new QHBoxLayout;
  QLabel *title = textLabel(name, TextRole::title, header, true);
  title->setObjectName(QStringLiteral("previewName"));
  nameRow->addWidget(title);
  if (profile && profile->isVerified) {
    // Blue on a white disc, so that it reads on whatever colour the teacher chose.
    auto *mark = new IconBadge(22, header);
    mark->setAccent(QColor(Qt::white), IconBadge::Fill::tinted, 1.0);
    mark->setMarkColor([](const ThemeColors &) { return QColor(ThemeAccents::blue); });
    mark->setIconName(QStringLiteral("verified_user"), 16);
    mark->setObjectName(QStringLiteral("previewVerified"));
    nameRow->addWidget(mark);
  }
  nameRow->addStretch(1);
  titles->addLayout(nameRow);
  if (const QString tagline = draft.text(teacher_app_settings::tagline).trimmed(); !tagline.isEmpty())
    titles->addWidget(textLabel(tagline, TextRole::body, header, true));
  // Trimmed like the tagline above, so a text of spaces leaves no empty band in the header.
  if (const QString note = draft.text(teacher_app_settings::announcement).trimmed(); !note.isEmpty()) {
    auto *bandRow = new QHBoxLayout;
    // Aligned to the top so that the icon stays level with the start of the announcement when the
    // text is taller than the icon.
    bandRow->addWidget(icon(QStringLiteral("campaign"), onHeader(), header), 0, Qt::AlignTop);
    auto *band = new NoteLabel(note, header);
    band->setObjectName(QStringLiteral("previewAnnouncement"));
    band->setOnFill();
    bandRow->addWidget(band, 1);
    head->addLayout(bandRow);
  }
  column->addWidget(header);

  auto *nav = new QHBoxLayout;
  const QList<NavigationItem> items = navigationItems(draft);
  // The equal stretch of 1 shares the width evenly: with four items about a quarter goes to each,
  // with home alone it takes the whole row.
  for (int i = 0; i < items.size(); ++i) nav->addWidget(navigationItem(items[i], i == 0, theme, card), 1);
  column->addLayout(nav);
  column->addWidget(linkRow(link, theme, copyLink, card));
}

// Icon and label take the same colour function, so they change together with the theme. The
// selected item differs by its accent colour and by the label text role in place of the caption
// one.
QWidget *TeacherAppPreviewCard::navigationItem(const NavigationItem &item, bool selected, const QColor &theme,
                                               QWidget *parent) {
  auto *box = new QWidget(parent);
  box->setObjectName(QStringLiteral("previewNavItem"));
  auto *stack = new QVBoxLayout(box);
  stack->setContentsMargins(0, 6, 0, 6);
  stack->setSpacing(2);
  const IconBadge::ColorRole color =
      selected ? accentRole(theme) : IconBadge::ColorRole([](const ThemeColors &c) { return c.caption; });
  IconBadge *mark = icon(item.icon, color, box);
  mark->setObjectName(QStringLiteral("previewNavIcon"));
  stack->addWidget(mark, 0, Qt::AlignHCenter);
  QLabel *label = textLabel(item.label, selected ? TextRole::label : TextRole::caption, box);
  label->setObjectName(QStringLiteral("previewNavLabel"));
  label->setAlignment(Qt::AlignCenter);
  setLabelColor(label, color);
  stack->addWidget(label);
  return box;
}

// Returns a button without a text of its own; the link and both icons are child widgets laid out
// inside it and must let the mouse through for the button to be clicked.
QPushButton *TeacherAppPreviewCard::linkRow(const QString &link, const QColor &theme,
                                            const std::function<void()> &copyLink, QWidget *parent) {
  // A button under the row keeps it reachable from the keyboard; what it shows is laid out inside.
  QPushButton *row = flatButton(QString(), parent);
  row->setObjectName(QStringLiteral("previewLinkRow"));
  // The visible link may be cut short, so the tooltip carries it whole. The accessible name is
  // needed because the button's own text is empty and a screen reader would have nothing to read.
  row->setToolTip(link);
  row->setAccessibleName(link);
  // A link reads from the left even in an Arabic window: the link icon stands at the left and the
  // copy icon at the right.
  row->setLayoutDirection(Qt::LeftToRight);
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(14, 4, 14, 4);
  IconBadge *linkMark = icon(QStringLiteral("link"), accentRole(theme), row);
  linkMark->setObjectName(QStringLiteral("previewLinkIcon"));
  line->addWidget(linkMark);
  auto *text = new ElidedLabel(link, row);
  text->setObjectName(QStringLiteral("previewLink"));
  text->setAttribute(Qt::WA_TransparentForMouseEvents);
  setTextRole(text, TextRole::label);
  setLabelColor(text, accentRole(theme));
  line->addWidget(text, 1);
  IconBadge *copyMark = icon(
      QStringLiteral("content_copy"), [](const ThemeColors &c) { return c.caption; }, row);
  copyMark->setObjectName(QStringLiteral("previewCopyIcon"));
  line->addWidget(copyMark);
  // QPushButton works out its size from its own text and icon, not from a layout inside it, so the
  // height is taken from the layout by hand. This has to follow the last addWidget, or the hint
  // would miss a child.
  row->setMinimumHeight(row->layout()->sizeHint().height());
  // The handler holds its own copy of the callback, since the parameter is a reference that may be
  // gone by the time of a click. An empty callback makes the click do nothing.
  connect(row, &QPushButton::clicked, row, [copyLink] {
    if (copyLink) copyLink();
  });
  return row;
}
