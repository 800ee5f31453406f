#include "dictionary_screens/spoken_vocab_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionary/dictionary_preference_keys.h"
#include "dictionary/dictionary_service.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/preference_aside.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "services/tts_service.h"

namespace {
// How long a speaking button stays lit after the voice has started, so a short word still shows
// that it was heard.
constexpr int speakingHoldMs = 600;

QPushButton *actionButton(const QString &text, const QString &name, QWidget *parent) {
  auto *b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}
}  // namespace

SpokenVocabCard::KindChip SpokenVocabCard::kindChip(const QString &partOfSpeech) {
  const QString p = partOfSpeech.toLower();
  if (p.contains(QLatin1String("noun"))) return {QStringLiteral(u"اسم (n)"), QColor(ThemeAccents::skyBlue)};
  if (QString(p).remove(QLatin1String("adverb")).contains(QLatin1String("verb")))
    return {QStringLiteral(u"فعل (v)"), QColor(ThemeAccents::mint)};
  if (p.contains(QLatin1String("adj"))) return {QStringLiteral(u"صفة (adj)"), QColor(ThemeAccents::lavender)};
  if (p.contains(QLatin1String("adv"))) return {QStringLiteral(u"ظرف (adv)"), QColor(ThemeAccents::gold)};
  if (p.contains(QLatin1String("phrase")) || p.contains(QLatin1String("idiom")))
    return {QStringLiteral(u"تعبير (phrase)"), QColor(ThemeAccents::pink)};
  return {partOfSpeech, QColor(ThemeAccents::skyBlue)};
}

// The talking dictionary's favourites are the signed-in account's own (nobody's: the device's).
QString SpokenVocabCard::favoritesKey() { return dictionary_preferences::talkingFavorites.storedKey(); }

QStringList SpokenVocabCard::storedFavorites() {
  return preference_aside::readTextList({favoritesKey(), QStringLiteral("SpokenVocabCard"),
                                         preference_aside::noticeAbout(QStringLiteral(u"مفضلة القاموس الناطق"))});
}

QString SpokenVocabCard::copyText(const BankVocab &v) {
  return v.word + QStringLiteral(" (") + v.partOfSpeech + QStringLiteral(")\n") + QStringLiteral(u"المعنى: ") +
         v.definitionAr + QLatin1Char('\n') + v.example;
}

SpokenVocabCard::SpokenVocabCard(const BankVocab &vocab, bool active, int index, const QString &unitLabel,
                                 QWidget *parent)
    : QWidget(parent), vocab_(vocab) {
  setObjectName(QStringLiteral("spokenVocabCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *card = new CardFrame(this);
  // The word auto-play is reading stands out in a thicker green frame.
  if (active) card->setBorder([](const ThemeColors &c) { return c.success; }, 2.2);
  outer->addWidget(card);
  auto *col = new QVBoxLayout(card);
  col->setContentsMargins(14, 10, 14, 10);
  if (!unitLabel.isEmpty()) {
    auto *heading = captionLabel(unitLabel, card);
    setAccentText(heading, QColor(ThemeAccents::skyBlue));
    col->addWidget(heading);
  }
  auto *top = new QHBoxLayout;
  if (index > 0) {
    auto *badge = StatusChip::filledAccent(QString::number(index), QColor(ThemeAccents::skyBlue), card);
    badge->setObjectName(QStringLiteral("spokenWordIndex"));
    badge->setCompact(true);
    top->addWidget(badge);
  }
  auto *word = dictionary_ui::plainLabel(vocab.word, card, true);
  word->setObjectName(QStringLiteral("spokenWord"));
  top->addWidget(word, 1);
  if (!vocab.partOfSpeech.isEmpty()) {
    const KindChip kind = kindChip(vocab.partOfSpeech);
    auto *chip = new StatusChip(kind.label, kind.color, card);
    chip->setObjectName(QStringLiteral("spokenWordKind"));
    top->addWidget(chip);
  }
  col->addLayout(top);
  auto *meaning = dictionary_ui::plainLabel(
      vocab.definitionAr.isEmpty() ? QStringLiteral(u"مفردة منهجية مقررة") : vocab.definitionAr, card);
  meaning->setLayoutDirection(Qt::RightToLeft);
  meaning->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  col->addWidget(meaning);
  if (!vocab.example.isEmpty()) {
    auto *row = new QHBoxLayout;
    auto *say = actionButton(QString(), QStringLiteral("spokenExampleSpeak"), card);
    applyAccentLook(say, QColor(ThemeAccents::skyBlue), AccentLook::text, QStringLiteral("volume_up"));
    say->setToolTip(QStringLiteral(u"نطق جملة المثال كاملة"));
    connect(say, &QPushButton::clicked, this, [e = vocab.example] { dictionary_ui::speakWord(e); });
    row->addWidget(say);
    auto *example = dictionary_ui::plainLabel(QLatin1Char('"') + vocab.example + QLatin1Char('"'), card);
    example->setObjectName(QStringLiteral("spokenExample"));
    QFont italic = example->font();
    italic.setItalic(true);
    example->setFont(italic);
    row->addWidget(example, 1);
    col->addLayout(row);
  }
  auto *actions = new QHBoxLayout;
  normal_ = actionButton(QStringLiteral(u"نطق الكلمة"), QStringLiteral("spokenWordSpeak"), card);
  connect(normal_, &QPushButton::clicked, this, [this] { runDetached(speakWord(false)); });
  slow_ = actionButton(QStringLiteral(u"بطيء 0.3x"), QStringLiteral("spokenWordSpeakSlow"), card);
  connect(slow_, &QPushButton::clicked, this, [this] { runDetached(speakWord(true)); });
  star_ = actionButton(QString(), QStringLiteral("spokenWordFavorite"), card);
  connect(star_, &QPushButton::clicked, this, [this] { toggleFavorite(); });
  auto *copy = actionButton(QStringLiteral(u"⧉"), QStringLiteral("spokenWordCopy"), card);
  applyAccentLook(copy, QColor(ThemeAccents::stone), AccentLook::neutral);
  copy->setToolTip(QStringLiteral(u"نسخ الكلمة والمعنى"));
  connect(copy, &QPushButton::clicked, this, [this] {
    Clipboard::setText(copyText(vocab_));
    SnackBar::show(QStringLiteral(u"تم نسخ (") + vocab_.word + QStringLiteral(u") إلى الحافظة"), SnackBarKind::success,
                   1000);
  });
  actions->addWidget(normal_);
  actions->addWidget(slow_);
  actions->addStretch(1);
  actions->addWidget(star_);
  actions->addWidget(copy);
  col->addLayout(actions);
  if (!vocab.collocations.isEmpty() || !vocab.synonyms.isEmpty() || !vocab.antonyms.isEmpty()) {
    auto *tags = new QWidget(card);
    tags->setObjectName(QStringLiteral("spokenWordTags"));
    tags->setLayoutDirection(Qt::LeftToRight);
    auto *flow = new FlowLayout(tags);
    const auto addTags = [&](const QStringList &items, const QString &lead, QRgb color) {
      for (const QString &item : items) flow->addWidget(new StatusChip(lead + item, QColor(color), tags));
    };
    addTags(vocab.collocations, QStringLiteral("Collocation: "), ThemeAccents::seaTeal);
    addTags(vocab.synonyms, QStringLiteral("Syn: "), ThemeAccents::mint);
    addTags(vocab.antonyms, QStringLiteral("Ant: "), ThemeAccents::alertRed);
    col->addWidget(tags);
  }
  favorite_ = storedFavorites().contains(vocab_.word.trimmed().toLower());
  refreshFavorite();
  refreshSpeechButtons();
}

QCoro::Task<> SpokenVocabCard::speakWord(bool slow) {
  QPointer<SpokenVocabCard> self(this);
  speaking_ = true;
  slowSpeech_ = slow;
  refreshSpeechButtons();
  const QString word = vocab_.word;
  co_await TtsService::speakWord(word, slow);
  if (!self) co_return;
  co_await Clock::sleep(speakingHoldMs);
  if (!self) co_return;
  speaking_ = false;
  refreshSpeechButtons();
}

// The list is read, changed and handed back in one step, so quick presses alternate.
void SpokenVocabCard::toggleFavorite() {
  QStringList list = storedFavorites();
  const QString key = vocab_.word.trimmed().toLower();
  const bool held = list.contains(key);
  if (held)
    list.removeOne(key);
  else
    list << key;
  dictionary_preferences::talkingFavorites.set(list);
  favorite_ = !held;
  refreshFavorite();
  SnackBar::show(held ? QStringLiteral(u"تمت الإزالة من المفضلة") : QStringLiteral(u"تمت إضافة الكلمة إلى المفضلة"),
                 SnackBarKind::success, 1000);
}

void SpokenVocabCard::refreshFavorite() {
  star_->setText(favorite_ ? QStringLiteral(u"★") : QStringLiteral(u"☆"));
  applyAccentLook(star_, QColor(favorite_ ? ThemeAccents::gold : ThemeAccents::stone),
                  favorite_ ? AccentLook::tinted : AccentLook::text);
  star_->setToolTip(favorite_ ? QStringLiteral(u"إزالة من المفضلة") : QStringLiteral(u"إضافة للمفضلة"));
}

// Blue at rest and green while its own speed speaks; the normal button shows a sound wave while
// either speaks, the slow one is grey at rest and outlined in green while it speaks.
void SpokenVocabCard::refreshSpeechButtons() {
  const QColor green(ThemeAccents::mint);
  const bool normalLit = speaking_ && !slowSpeech_;
  const bool slowLit = speaking_ && slowSpeech_;
  applyAccentLook(normal_, normalLit ? green : QColor(ThemeAccents::skyBlue), AccentLook::tinted,
                  speaking_ ? QStringLiteral("graphic_eq") : QStringLiteral("volume_up"));
  applyAccentLook(slow_, slowLit ? green : QColor(ThemeAccents::stone),
                  slowLit ? AccentLook::tinted : AccentLook::neutral);
}

#include "moc_spoken_vocab_card.cpp"
