/*
 * Lets the player rebuild a word letter by letter from its shuffled tiles. Tile taps and bulb
 * hints both yield a pick from round_, and afterPick() turns either into sounds, awards and
 * reports. A right word stays on screen for a pause before advance() moves to the next or ends the
 * round. Each step finishes with a refresh, and buildBody draws slots, tiles and bulb count from
 * round_ alone.
 */
#include "games_screens/word_scramble_game_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <utility>

#include "games_screens/curriculum_game_widgets.h"
#include "games_screens/game_sound.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/text_role.h"

WordScrambleGameScreen::WordScrambleGameScreen(GameScreenInputs inputs, QWidget *parent)
    : WordScrambleGameScreen(std::move(inputs), QRandomGenerator::global()->generate64(), parent) {}

WordScrambleGameScreen::WordScrambleGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent)
    : CurriculumGameScreen(std::move(inputs), QStringLiteral("wordScrambleGameScreen"),
                           QStringLiteral(u"رتّب الحروف وخمّن الكلمة"), QColor(ThemeAccents::brightIndigo), parent),
      random_(seed),
      round_(bundle().vocab, random_) {
  // This label sits in the app bar, outside the body, and is made once. It must exist before
  // refresh(), because buildBody writes the bulb count into it.
  bulbs_ = new QLabel(bar());
  bulbs_->setObjectName(QStringLiteral("scrambleBulbs"));
  bar()->row()->addWidget(bulbs_);
  refresh();
}

void WordScrambleGameScreen::tapTile(int tile) {
  const ScramblePick pick = round_.tapTile(tile);
  if (pick.ignored) return;
  playGameSfx(QStringLiteral("click"));
  afterPick(pick);
}

// Shared by tapTile and useBulbHint, so a word completed by a hint is spoken, awarded and followed
// by a pause just like one completed by hand.
void WordScrambleGameScreen::afterPick(const ScramblePick &pick) {
  if (pick.check == ScrambleCheck::right) {
    playGameSfx(QStringLiteral("star"));
    // current() is still the finished word here, since the round moves on in the delayed
    // advance().
    speakGameWord(round_.current()->word);
    awardTeam();
    passTurn();
    later(WordScrambleRound::advancePauseMs, [this] { advance(); });
  } else if (pick.check == ScrambleCheck::wrong) {
    playGameSfx(QStringLiteral("wrong"));
  }
  // Checked apart from the right or wrong result, so a pick that ends the round is reported
  // whichever way it was judged.
  if (pick.stars) report(*pick.stars);
  refresh();
}

void WordScrambleGameScreen::advance() {
  const ScrambleAdvance step = round_.advance();
  // Stars come with the step that ends the round; a plain move to the next word brings none and
  // just redraws.
  if (step.stars) {
    playGameSfx(QStringLiteral("win"));
    report(*step.stars);
  }
  refresh();
}

// slot is a position in the answer row, not a tile number.
void WordScrambleGameScreen::removePick(int slot) {
  round_.removePick(slot);
  refresh();
}

void WordScrambleGameScreen::useBulbHint() {
  const ScramblePick pick = round_.useBulbHint();
  if (pick.ignored) return;
  playGameSfx(QStringLiteral("magic"));
  playGameSfx(QStringLiteral("click"));
  afterPick(pick);
}

void WordScrambleGameScreen::buildBody(QVBoxLayout *body) {
  bulbs_->setText(QStringLiteral(u"💡 ×%1").arg(round_.bulbs()));
  const GameVocabItem *item = round_.current();
  // The item is tested too, because the code below reads from it without a further check.
  if (round_.isFinished() || !item) {
    addFinishCard(body,
                  round_.bulbs() == 0 ? QStringLiteral(u"انتهت المصابيح!") : QStringLiteral(u"ممتاز! أكملت كل الكلمات"),
                  QStringLiteral(u"نقاطك في تكوين الكلمات: %1").arg(round_.points()));
    return;
  }
  const ThemeColors theme = AppTheme::current();
  addTeamHeader(body, round_.points(), QStringLiteral(u"النقاط"));
  auto *card = new CardFrame(this, 16);
  auto *column = new QVBoxLayout(card);
  // The index counts from 0, so the first of 8 words reads as 1 of 8.
  QLabel *count =
      textLabel(QStringLiteral(u"الكلمة %1 من %2").arg(round_.currentIndex() + 1).arg(round_.words().size()),
                TextRole::caption, card);
  setLabelColor(count, [](const ThemeColors &c) { return c.caption; });
  count->setAlignment(Qt::AlignCenter);
  column->addWidget(count);
  QLabel *meaning = textLabel(item->meaningAr, TextRole::headline, card, true);
  meaning->setAlignment(Qt::AlignCenter);
  column->addWidget(meaning);
  if (!item->exampleSentence.isEmpty()) {
    QLabel *example =
        textLabel(WordScrambleRound::blankedExample(item->exampleSentence, item->word), TextRole::body, card, true);
    example->setLayoutDirection(Qt::LeftToRight);
    example->setAlignment(Qt::AlignCenter);
    column->addWidget(example);
  }
  auto *tools = new QHBoxLayout();
  // The handler keeps its own copy of the word, as item points to data held elsewhere and should
  // not be relied on at the time of a click.
  const QString word = item->word;
  tools->addWidget(gameAnswerButton(
      QStringLiteral(u"🔊 استمع للنطق"), QStringLiteral("scrambleListenBtn"), [word] { speakGameWord(word); }, card));
  QPushButton *hint = gameAnswerButton(
      QStringLiteral(u"💡 كشف حرف"), QStringLiteral("scrambleHintBtn"), [this] { useBulbHint(); }, card,
      QColor(ThemeAccents::amber));
  // Off without a bulb to spend, and also while the round is waiting.
  hint->setEnabled(round_.bulbs() > 0 && !round_.isWaiting());
  tools->addWidget(hint);
  column->addLayout(tools);
  body->addWidget(card);

  // Starts a left-to-right row, so that English letters read in order on a right-to-left screen.
  // The stretch added here and the one each caller adds after its buttons centre the row together.
  // The host joins the body at once, so the order of the calls is the order on screen.
  auto letterRow = [&] {
    auto *host = new QWidget(this);
    host->setLayoutDirection(Qt::LeftToRight);
    auto *row = new QHBoxLayout(host);
    row->setSpacing(8);
    row->addStretch(1);
    body->addWidget(host);
    return row;
  };
  QHBoxLayout *answerRow = letterRow();
  const QString picked = round_.pickedLetters();
  // There is a slot for each letter of the target: with 5 letters and 2 picked, slots 0 and 1 are
  // filled and can be tapped to take a letter back, while 2 to 4 are empty and disabled.
  for (int i = 0; i < round_.target().size(); ++i) {
    auto *slot = new QPushButton(i < picked.size() ? QString(picked.at(i)) : QString(), this);
    slot->setObjectName(QStringLiteral("scrambleSlot%1").arg(i));
    slot->setFixedSize(44, 48);
    slot->setEnabled(i < picked.size());
    setButtonFill(slot, i < picked.size() ? theme.primary : withAlpha(theme.onSurface, 0.12), theme.onPrimary, 8);
    connect(slot, &QPushButton::clicked, this, [this, i] { removePick(i); });
    answerRow->addWidget(slot);
  }
  answerRow->addStretch(1);
  QHBoxLayout *tiles = letterRow();
  for (int i = 0; i < round_.scrambled().size(); ++i) {
    auto *tile = new QPushButton(QString(round_.scrambled().at(i)), this);
    tile->setObjectName(QStringLiteral("scrambleTile%1").arg(i));
    tile->setFixedSize(48, 48);
    // Tiles are told apart by position, not by letter: with two tiles showing P, using one leaves
    // the other enabled.
    tile->setEnabled(!round_.picked().contains(i));
    setButtonFill(tile, QColor(ThemeAccents::brightIndigo), Qt::white, 10);
    connect(tile, &QPushButton::clicked, this, [this, i] { tapTile(i); });
    tiles->addWidget(tile);
  }
  tiles->addStretch(1);
  body->addStretch(1);
}

#include "moc_word_scramble_game_screen.cpp"
