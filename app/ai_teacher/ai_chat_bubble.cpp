/*
 * Turns one chat message into a finished row of widgets. The constructor branches on who wrote the
 * message: a user's text becomes one label, while a teacher's text is split by addAnswerLines and
 * each line that is not empty gets its direction in answerLine. Matched files follow below the
 * bubble as cards. The row does not watch its message: it is built once, and the click handlers
 * hold copies of the callbacks and texts they need. The static avatar and busyRow serve the page's
 * header and its waiting row as well.
 */
#include "ai_teacher/ai_chat_bubble.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ai_teacher/ai_teacher_greetings.h"
#include "ai_teacher/ai_teacher_service.h"
#include "library/author_names.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/ui/cancellable_wait.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/note_label.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/text_role.h"
#include "services/grade_option.h"
#include "services/tts_service.h"
#include "platform/ui/style_role.h"

namespace {

constexpr int kAvatarSize = 36;

// QLabel guesses by default whether a text is rich; fixing the format shows a text such as
// <b>verb</b> with its tags as typed.
QLabel *plainLabel(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return label;
}

// Loaded at the first call and kept for the life of the program. A missing or unreadable image is
// remembered too, as a null pixmap, so there is no second attempt; avatar() takes null as the sign
// to draw its badge.
QPixmap avatarPixmap() {
  static const QPixmap loaded = [] {
    QPixmap pixmap;
    if (const std::optional<QByteArray> bytes = AssetBundle::load(QStringLiteral("assets/images/teacher_avatar.png")))
      pixmap.loadFromData(*bytes);
    return pixmap;
  }();
  return loaded;
}

// The author line of a file card: the grade's short label and the author's presentable name,
// or the file's kind when the author text is no teacher's name.
QString cardSubtitle(const Post &post) {
  // A file without a grade is labelled as general, so the line does not start with a bare
  // separator.
  const QString grade = post.grade ? post.grade->shortLabel : QStringLiteral(u"عام");
  const QString author = post.author.trimmed();
  return grade + QStringLiteral(u" • ") +
         (AuthorNames::isValidTeacherName(author) ? AuthorNames::cleanAuthorName(author, post.labels, post.title)
                                                  : post.kind);
}

QWidget *fileCard(const Post &post, const AiChatBubbleActions &actions, QWidget *parent) {
  auto *card = new QFrame(parent);
  setStyleRole(card, StyleRole::card);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(10, 8, 10, 8);
  auto *icon = new QLabel(card);
  // The same rule for the colour: without a grade there is no stage, and navy stands in.
  const QColor stage = post.grade ? post.grade->stageColor() : QColor(BrandColors::navy);
  // A file's sheet in its stage's colour, lifted in the dark mode as the kit lifts accent marks.
  QPointer<QLabel> guard(icon);
  AppTheme::follow(icon, [guard, stage] {
    if (guard)
      guard->setPixmap(Icons::pixmap(QStringLiteral("article"), readableAccent(AppTheme::current(), stage), 28,
                                     guard->devicePixelRatioF()));
  });
  row->addWidget(icon);
  auto *texts = new QVBoxLayout;
  // A file's title and author may be English inside the Arabic card.
  auto *title = plainLabel(bidi::rightToLeftLine(post.title), card);
  // Undoes the wrapping set by plainLabel, so the title stays on one line; the subtitle may still
  // wrap.
  title->setWordWrap(false);
  setTextRole(title, TextRole::label);
  auto *subtitle = plainLabel(bidi::rightToLeftLine(cardSubtitle(post)), card);
  subtitle->setObjectName(QStringLiteral("fileCardSubtitle"));
  setStyleRole(subtitle, StyleRole::secondaryText);
  texts->addWidget(title);
  texts->addWidget(subtitle);
  row->addLayout(texts, 1);
  if (actions.openFile) {
    // The handler takes copies of the callback and of the post, because both arguments are
    // references that may be gone when the button is pressed.
    auto *open = new QPushButton(QStringLiteral(u"فتح الملف"), card);
    QObject::connect(open, &QPushButton::clicked, card, [open = actions.openFile, post] { open(post); });
    row->addWidget(open);
  }
  return card;
}

// A teacher's line: English lines left to right in a framed box (an Arabic gloss isolated in
// them), the others right to left with their English stretches (grammar formulas) isolated.
QWidget *answerLine(const QString &line, QWidget *parent) {
  if (AiTeacherService::isMostlyEnglishLine(line)) {
    auto *box = new CardFrame(parent, 8);
    box->setObjectName(QStringLiteral("englishLine"));
    box->setFill([](const ThemeColors &c) { return c.background; });
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 4);
    auto *label = plainLabel(line, box);
    label->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute pins the text to the physical left. Without it Qt swaps left and right
    // wherever the layout direction is right to left.
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    label->setText(bidi::leftToRightLine(line));
    layout->addWidget(label);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
  }
  auto *label = plainLabel(bidi::rightToLeftLine(line), parent);
  // Here the absolute flag is essential: the label itself is set right to left, so a plain
  // AlignRight would be mirrored and put the text at the left.
  label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  label->setLayoutDirection(Qt::RightToLeft);
  return label;
}

// An answer's lines, each trimmed, the empty ones left out.
void addAnswerLines(QVBoxLayout *body, QWidget *bubble, const QString &text) {
  // Splitting "Hello\n\n  مرحبا " gives three pieces; the middle one is dropped and the last is
  // trimmed, so two line widgets are added. An empty text adds none.
  for (const QString &raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (!line.isEmpty()) body->addWidget(answerLine(line, bubble));
  }
}

}  // namespace

// Returns a label of fixed size with either the bundled image or a badge drawn in the brand's
// colours. The image does not depend on the theme and is set once; the badge is drawn inside the
// follow callback so that it can be repainted in new colours.
QWidget *AiChatBubble::avatar(QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setFixedSize(kAvatarSize, kAvatarSize);
  const QPixmap image = avatarPixmap();
  if (!image.isNull()) {
    label->setPixmap(image.scaled(kAvatarSize, kAvatarSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return label;
  }
  AppTheme::follow(label, [label] {
    const ThemeColors c = AppTheme::current();
    const qreal ratio = label->devicePixelRatioF();
    // The pixmap is sized in device pixels, and its ratio lets the painter work in logical ones:
    // at a ratio of 2 it has 72 by 72 pixels while the circle is still drawn as 36 by 36.
    QPixmap badge(QSize(kAvatarSize, kAvatarSize) * ratio);
    badge.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, so the corners outside the circle must be cleared first.
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(c.brand);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0, 0, kAvatarSize, kAvatarSize));
    // The offset of 7 centres the mark: (36 - 22) / 2 = 7. It has to change along with either
    // size.
    painter.drawPixmap(QPointF(7, 7), Icons::pixmap(QStringLiteral("school"), c.onBrand, 22, ratio));
    // Painting is ended explicitly because the label takes the pixmap next, while the painter
    // would otherwise still be active on it.
    painter.end();
    label->setPixmap(badge);
  });
  return label;
}

QWidget *AiChatBubble::busyRow(CancellableWait &wait, QWidget *parent) {
  auto *row = new QWidget(parent);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(avatar(row), 0, Qt::AlignTop);
  layout->addWidget(wait.newView(row), 1);
  // Only while the wait runs: the avatar goes with it.
  row->setObjectName(QStringLiteral("answerWaitRow"));
  // Sets the first state by hand, since the signal reports later changes and the wait may already
  // be running.
  row->setVisible(wait.isRunning());
  // The row is the context object, so the connection ends when either the row or the wait is
  // destroyed and the captured pointers are not used after that.
  QObject::connect(&wait, &CancellableWait::changed, row, [row, &wait] { row->setVisible(wait.isRunning()); });
  return row;
}

AiChatBubble::AiChatBubble(const AiChatMessage &message, const AiChatBubbleActions &actions, QWidget *parent)
    : QWidget(parent) {
  // In a right-to-left row the first widget added stands at the right. The teacher's avatar is
  // added first and so sits at the right edge; the user's bubble comes after a stretch, which
  // pushes it to the left.
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 4, 8, 4);
  auto *row = new QHBoxLayout;
  outer->addLayout(row);
  // The user's words on the brand's navy; the teacher's on a card of the theme.
  auto *bubble = new CardFrame(this, 14);
  bubble->setObjectName(message.isUser ? QStringLiteral("userBubble") : QStringLiteral("teacherBubble"));
  if (message.isUser) {
    bubble->setFill([](const ThemeColors &c) { return c.brand; });
    bubble->setBorder({});
    bubble->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  } else {
    bubble->setBorder([](const ThemeColors &c) { return c.cardBorder; });
  }
  bubble->setMaximumWidth(760);
  auto *body = new QVBoxLayout(bubble);
  body->setContentsMargins(14, 10, 14, 10);
  body->setSpacing(6);

  if (message.isUser) {
    // The whole text, by the mixed-direction rule: an English question reads from the left, an
    // Arabic one from the right with its English stretches isolated.
    QLabel *text = plainLabel(bidi::ownDirectionLine(message.text), bubble);
    text->setObjectName(QStringLiteral("userText"));
    // The first strong letter decides for the whole text: "What is الفاعل" is aligned left, "ما
    // معنى verb" right.
    const bool english =
        bidi::firstStrongDirection(message.text, bidi::Direction::rightToLeft) == bidi::Direction::leftToRight;
    text->setAlignment((english ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
    body->addWidget(text);
    row->addStretch();
    row->addWidget(bubble);
  } else {
    // The notice goes in before the answer's lines so that it stands on top. The answer may be
    // empty, and the bubble then holds the notice alone.
    if (!message.notice.isEmpty()) {
      auto *notice = new NoteLabel(message.notice, bubble);
      notice->setObjectName(QStringLiteral("aiFailureNotice"));
      notice->setTextFormat(Qt::PlainText);
      notice->setStatus(&StatusColors::warning);
      notice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
      body->addWidget(notice);
    }
    addAnswerLines(body, bubble, message.text);
    // The button is offered when the answer has some English in it, even if no single line counts
    // as mostly English.
    if (AiTeacherService::hasEnglishText(message.text)) {
      auto *listen = new QPushButton(QStringLiteral(u"استمع للجمل الإنجليزية"), bubble);
      setStyleRole(listen, StyleRole::text);
      AppTheme::follow(listen, [listen] {
        listen->setIcon(Icons::icon(QStringLiteral("volume_up"), AppTheme::current().primary, 18));
      });
      listen->setCursor(Qt::PointingHandCursor);
      // Copied because the message is a reference that the click handler would outlive.
      const QString text = message.text;
      connect(listen, &QPushButton::clicked, this, [text] {
        // Picked out at the tap, not in advance; if nothing comes back, the whole answer is read
        // instead.
        const QString english = AiTeacherService::extractEnglishText(text);
        // A second tap while the answer is read stops it.
        runDetached(TtsService::speak(english.isEmpty() ? text : english));
      });
      body->addWidget(listen, 0, Qt::AlignLeading);
    }
    if (message.offersRoleChoice) {
      auto *buttons = new QHBoxLayout;
      for (const QString &role : ai_teacher_greetings::roles()) {
        auto *button = new QPushButton(QStringLiteral(u"أنا ") + role, bubble);
        // The callback is checked at the click, so the buttons appear even when none was given and
        // then do nothing.
        connect(button, &QPushButton::clicked, this, [choose = actions.chooseRole, role] {
          if (choose) choose(role);
        });
        buttons->addWidget(button);
      }
      buttons->addStretch();
      body->addLayout(buttons);
    }
    row->addWidget(avatar(this), 0, Qt::AlignTop);
    // The bubble has the larger stretch and grows first, up to its maximum of 760; the stretch
    // after it takes what is left in a wider row.
    row->addWidget(bubble, 1);
    row->addStretch(0);
  }

  // The cards go into the outer column, not into the bubble, so its maximum width does not limit
  // them. Files attached to a user's message are not shown.
  if (!message.isUser && !message.matchedPosts.isEmpty()) {
    auto *heading = plainLabel(QStringLiteral(u"المذكرات والملفات المطلوبة من المكتبة:"), this);
    setTextRole(heading, TextRole::label);
    outer->addWidget(heading);
    for (const Post &post : message.matchedPosts) outer->addWidget(fileCard(post, actions, this));
  }
}

#include "moc_ai_chat_bubble.cpp"
