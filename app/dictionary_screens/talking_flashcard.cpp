#include "dictionary_screens/talking_flashcard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dictionary_screens/dictionary_ui_bits.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/style_role.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/text_role.h"

namespace {
QLabel *centred(QLabel *label, const char *name) {
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}
}  // namespace

QWidget *talkingFlashcard(const QList<BankVocab> &words, int cardIndex, bool turned, TalkingFlashcardMoves moves,
                          QWidget *parent) {
  auto *view = new QWidget(parent);
  view->setObjectName(QStringLiteral("talkingFlashcardView"));
  auto *col = new QVBoxLayout(view);
  col->setContentsMargins(0, 0, 0, 0);
  if (words.isEmpty()) {
    col->addWidget(centred(textLabel(QStringLiteral(u"لا توجد كلمات في هذا القسم"), TextRole::subtitle, view),
                           "talkingFlashcardEmpty"));
    return view;
  }
  const int n = int(words.size());
  const int i = std::clamp(cardIndex, 0, n - 1);
  const BankVocab &v = words[i];
  auto *head = new QHBoxLayout;
  auto *position = captionLabel(
      QStringLiteral(u"بطاقة ") + QString::number(i + 1) + QStringLiteral(u" من ") + QString::number(n), view);
  position->setObjectName(QStringLiteral("talkingFlashcardPosition"));
  head->addWidget(position);
  head->addStretch(1);
  // The share is taken in this order so that it reads as the whole per cent the pupil has reached.
  auto *share = captionLabel(QString::number(int(double(i + 1) / n * 100)) + QLatin1Char('%'), view);
  share->setObjectName(QStringLiteral("talkingFlashcardShare"));
  head->addWidget(share);
  col->addLayout(head);
  auto *bar = new QProgressBar(view);
  bar->setTextVisible(false);
  bar->setMaximumHeight(6);
  bar->setRange(0, n);
  bar->setValue(i + 1);
  col->addWidget(bar);

  auto *card = new TappableCard(moves.turn, view, 20);
  card->setObjectName(QStringLiteral("talkingFlashcard"));
  card->setMinimumHeight(240);
  if (turned) card->setBorder([](const ThemeColors &c) { return c.success; }, 2);
  auto *face = new QVBoxLayout(card);
  face->setContentsMargins(20, 18, 20, 18);
  if (!v.partOfSpeech.isEmpty())
    face->addWidget(new StatusChip(
                        v.partOfSpeech, [](const ThemeColors &c) { return c.primary; }, card),
                    0, Qt::AlignHCenter);
  auto *word = centred(dictionary_ui::plainLabel(v.word, card, true), "talkingFlashcardWord");
  word->setAlignment(Qt::AlignCenter);
  setTextRole(word, TextRole::display);
  face->addWidget(word);
  auto *speech = new QHBoxLayout;
  speech->addStretch(1);
  auto *say = new QPushButton(QStringLiteral(u"نطق الكلمة"), card);
  applyAccentLook(say, QColor(ThemeAccents::skyBlue), AccentLook::tinted, QStringLiteral("volume_up"));
  QObject::connect(say, &QPushButton::clicked, card, [w = v.word] { dictionary_ui::speakWord(w); });
  auto *slow = new QPushButton(card);
  slow->setObjectName(QStringLiteral("talkingFlashcardSlow"));
  applyAccentLook(slow, QColor(ThemeAccents::stone), AccentLook::neutral, QStringLiteral("headphones"));
  slow->setToolTip(QStringLiteral(u"نطق هادئ وبطيء للتدريب"));
  QObject::connect(slow, &QPushButton::clicked, card, [w = v.word] { dictionary_ui::speakWord(w, true); });
  speech->addWidget(say);
  speech->addWidget(slow);
  speech->addStretch(1);
  face->addLayout(speech);
  if (turned) {
    auto *meaning = centred(dictionary_ui::plainLabel(v.definitionAr, card, true), "talkingFlashcardMeaning");
    meaning->setAlignment(Qt::AlignCenter);
    setTextRole(meaning, TextRole::title);
    setLabelColor(meaning, [](const ThemeColors &c) { return c.success; });
    face->addWidget(meaning);
    if (!v.example.isEmpty()) {
      auto *example = centred(dictionary_ui::plainLabel(QLatin1Char('"') + v.example + QLatin1Char('"'), card),
                              "talkingFlashcardExample");
      example->setAlignment(Qt::AlignCenter);
      QFont italic = example->font();
      italic.setItalic(true);
      example->setFont(italic);
      face->addWidget(example);
    }
  } else {
    auto *hint =
        centred(captionLabel(QStringLiteral(u"👆 المس الكارت لكشف المعنى بالعربي"), card), "talkingFlashcardHint");
    setStyleRole(hint, StyleRole::secondaryText);
    face->addWidget(hint);
  }
  face->addStretch(1);
  col->addWidget(card);

  auto *steps = new QHBoxLayout;
  auto *previous = new QPushButton(QStringLiteral(u"السابقة"), view);
  previous->setObjectName(QStringLiteral("talkingFlashcardPrevious"));
  previous->setEnabled(i >= 1);
  QObject::connect(previous, &QPushButton::clicked, view, [show = moves.showCard, i] { show(i - 1); });
  auto *next = new QPushButton(QStringLiteral(u"التالية"), view);
  next->setObjectName(QStringLiteral("talkingFlashcardNext"));
  next->setEnabled(i < n - 1);
  QObject::connect(next, &QPushButton::clicked, view, [show = moves.showCard, i] { show(i + 1); });
  steps->addWidget(previous);
  steps->addWidget(next);
  col->addLayout(steps);
  return view;
}
