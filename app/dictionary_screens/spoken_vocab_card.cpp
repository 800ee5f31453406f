#include "dictionary_screens/spoken_vocab_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionary_screens/dictionary_ui_bits.h"
#include "platform/core/clipboard.h"
#include "platform/core/preference_aside.h"
#include "dictionary/dictionary_preference_keys.h"
#include "services/device_state_scope.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace {
QString spokenCardKindLabel(const QString &partOfSpeech) {
  const QString p = partOfSpeech.toLower();
  if (p.contains(QLatin1String("noun"))) return QStringLiteral(u"اسم (n)");
  if (QString(p).remove(QLatin1String("adverb")).contains(QLatin1String("verb"))) return QStringLiteral(u"فعل (v)");
  if (p.contains(QLatin1String("adj"))) return QStringLiteral(u"صفة (adj)");
  if (p.contains(QLatin1String("adv"))) return QStringLiteral(u"ظرف (adv)");
  if (p.contains(QLatin1String("phrase")) || p.contains(QLatin1String("idiom")))
    return QStringLiteral(u"تعبير (phrase)");
  return partOfSpeech;
}
}  // namespace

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
  if (active) card->setBorder([](const ThemeColors &c) { return c.success; }, 2);
  outer->addWidget(card);
  auto *col = new QVBoxLayout(card);
  col->setContentsMargins(14, 10, 14, 10);
  if (!unitLabel.isEmpty()) col->addWidget(captionLabel(unitLabel, card));
  auto *top = new QHBoxLayout;
  if (index > 0) top->addWidget(textLabel(QString::number(index), TextRole::label, card));
  top->addWidget(dictionary_ui::plainLabel(vocab.word, card, true), 1);
  if (!vocab.partOfSpeech.isEmpty()) top->addWidget(captionLabel(spokenCardKindLabel(vocab.partOfSpeech), card));
  col->addLayout(top);
  auto *meaning = dictionary_ui::plainLabel(
      vocab.definitionAr.isEmpty() ? QStringLiteral(u"مفردة منهجية مقررة") : vocab.definitionAr, card);
  meaning->setLayoutDirection(Qt::RightToLeft);
  meaning->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  col->addWidget(meaning);
  if (!vocab.example.isEmpty()) {
    auto *row = new QHBoxLayout;
    auto *say = dictionary_ui::chipButton(QStringLiteral(u"🔊"), card);
    say->setToolTip(QStringLiteral(u"نطق جملة المثال كاملة"));
    connect(say, &QPushButton::clicked, this, [e = vocab.example] { dictionary_ui::speakWord(e); });
    row->addWidget(say);
    row->addWidget(dictionary_ui::plainLabel(QLatin1Char('"') + vocab.example + QLatin1Char('"'), card), 1);
    col->addLayout(row);
  }
  auto *actions = new QHBoxLayout;
  auto *normal = dictionary_ui::chipButton(QStringLiteral(u"🔊 نطق الكلمة"), card);
  connect(normal, &QPushButton::clicked, this, [w = vocab.word] { dictionary_ui::speakWord(w); });
  auto *slow = dictionary_ui::chipButton(QStringLiteral(u"🐢 بطيء 0.3x"), card);
  connect(slow, &QPushButton::clicked, this, [w = vocab.word] { dictionary_ui::speakWord(w, true); });
  star_ = dictionary_ui::chipButton(QString(), card);
  connect(star_, &QPushButton::clicked, this, [this] {
    QStringList list = storedFavorites();
    const QString key = vocab_.word.trimmed().toLower();
    if (list.contains(key))
      list.removeOne(key);
    else
      list << key;
    dictionary_preferences::talkingFavorites.set(list);
    refreshFavorite();
  });
  auto *copy = dictionary_ui::chipButton(QStringLiteral(u"⧉"), card);
  copy->setToolTip(QStringLiteral(u"نسخ الكلمة والمعنى"));
  connect(copy, &QPushButton::clicked, this, [this] {
    Clipboard::setText(copyText(vocab_));
    SnackBar::show(QStringLiteral(u"تم نسخ (") + vocab_.word + QStringLiteral(u") إلى الحافظة"), SnackBarKind::success,
                   1000);
  });
  actions->addWidget(normal);
  actions->addWidget(slow);
  actions->addStretch(1);
  actions->addWidget(star_);
  actions->addWidget(copy);
  col->addLayout(actions);
  if (!vocab.collocations.isEmpty() || !vocab.synonyms.isEmpty() || !vocab.antonyms.isEmpty()) {
    auto *tags = new QWidget(card);
    tags->setLayoutDirection(Qt::LeftToRight);
    auto *flow = new FlowLayout(tags);
    for (const QString &c : vocab.collocations)
      flow->addWidget(captionLabel(QStringLiteral("Collocation: ") + c, tags));
    for (const QString &s : vocab.synonyms) flow->addWidget(captionLabel(QStringLiteral("Syn: ") + s, tags));
    for (const QString &a : vocab.antonyms) flow->addWidget(captionLabel(QStringLiteral("Ant: ") + a, tags));
    col->addWidget(tags);
  }
  refreshFavorite();
}

void SpokenVocabCard::refreshFavorite() {
  const bool on = storedFavorites().contains(vocab_.word.trimmed().toLower());
  star_->setText(on ? QStringLiteral(u"★") : QStringLiteral(u"☆"));
  star_->setToolTip(on ? QStringLiteral(u"إزالة من المفضلة") : QStringLiteral(u"إضافة للمفضلة"));
}

#include "moc_spoken_vocab_card.cpp"
