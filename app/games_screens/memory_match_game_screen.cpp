#include "games_screens/memory_match_game_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "games_screens/game_finish_card.h"
#include "games_screens/game_sound.h"
#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/text_role.h"

MemoryMatchGameScreen::MemoryMatchGameScreen(GameScreenInputs inputs, QWidget *parent)
    : MemoryMatchGameScreen(std::move(inputs), QRandomGenerator::global()->generate64(), parent) {}

MemoryMatchGameScreen::MemoryMatchGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent)
    : CurriculumGameScreen(std::move(inputs), QStringLiteral("memoryMatchGameScreen"),
                           QStringLiteral(u"بطاقات الذاكرة والتوصيل"), QColor(ThemeAccents::emerald), parent),
      random_(seed) {
  QToolButton *again = bar()->addIconAction(QStringLiteral("refresh"), QStringLiteral(u"جولة جديدة"),
                                            QStringLiteral("memoryNewRoundBtn"));
  connect(again, &QToolButton::clicked, this, &MemoryMatchGameScreen::setupCards);
  setupCards();
}

void MemoryMatchGameScreen::setupCards() {
  round_.deal(bundle().vocab, random_);
  refresh();
}

void MemoryMatchGameScreen::tapCard(int index) {
  const MemoryTapResult result = round_.tapCard(index);
  if (result.kind == MemoryTapKind::ignored) return;
  playGameSfx(QStringLiteral("cards"));
  if (round_.cards().at(index).isWord) speakGameWord(round_.cards().at(index).text);
  if (result.kind == MemoryTapKind::mismatch) {
    later(MemoryMatchRound::mismatchPauseMs, [this] {
      passTurn();
      round_.settleMismatch();
      refresh();
    });
  } else if (result.kind == MemoryTapKind::match) {
    playGameSfx(QStringLiteral("magic"));
    awardTeam();
    if (result.stars) {
      playGameSfx(QStringLiteral("win"));
      report(*result.stars);
    }
  }
  refresh();
}

void MemoryMatchGameScreen::tapWordPair(const QString &word) {
  if (!round_.tapWord(word)) return;
  playGameSfx(QStringLiteral("click"));
  speakGameWord(word);
  refresh();
}

void MemoryMatchGameScreen::tapMeaningPair(const GameVocabItem &item) {
  const MemoryLinkResult result = round_.tapMeaning(item);
  if (result.kind == MemoryLinkKind::ignored) return;
  if (result.kind == MemoryLinkKind::correct) {
    playGameSfx(QStringLiteral("correct"));
    awardTeam();
    if (result.stars) {
      playGameSfx(QStringLiteral("win"));
      report(*result.stars);
    }
  } else {
    playGameSfx(QStringLiteral("wrong"));
    passTurn();
  }
  refresh();
}

void MemoryMatchGameScreen::buildBody(QVBoxLayout *body) {
  addTeamHeader(body, round_.points(), QStringLiteral(u"النقاط"));
  auto *tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("memoryTabs"));
  tabs->addTab(buildCardGrid(), QStringLiteral(u"اقلب الكروت (الذاكرة)"));
  tabs->addTab(buildMatchingBoard(), QStringLiteral(u"وصّل المصطلح بمعناه"));
  tabs->setCurrentIndex(currentTab_);
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { currentTab_ = index; });
  body->addWidget(tabs, 1);
}

QWidget *MemoryMatchGameScreen::buildCardGrid() {
  QPointer<MemoryMatchGameScreen> self(this);
  if (round_.gridDone()) {
    return new GameFinishCard(QStringLiteral(u"ذاكرة قوية! طابقت جميع البطاقات"),
                              QStringLiteral(u"عدد المحاولات: %1").arg(round_.moves()), [self] {
                                if (self) self->setupCards();
                              });
  }
  auto *host = new QWidget(this);
  auto *grid = new QGridLayout(host);
  grid->setSpacing(8);
  for (int i = 0; i < round_.cards().size(); ++i) {
    const MemoryCardData &card = round_.cards().at(i);
    const bool up = round_.isFaceUp(i);
    auto *tile = new QPushButton(up ? card.text : QStringLiteral("?"), host);
    tile->setObjectName(QStringLiteral("memoryCard%1").arg(i));
    tile->setLayoutDirection(card.isWord ? Qt::LeftToRight : Qt::RightToLeft);
    tile->setMinimumSize(96, 106);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Matched cards green, face-up ones white with dark text, hidden ones navy with a big "?".
    const QColor fill = card.isMatched ? QColor(ThemeAccents::rightGreen)
                        : up           ? QColor(Qt::white)
                                       : QColor(ThemeAccents::navy);
    const QColor text = card.isMatched || !up ? QColor(Qt::white) : QColor(BrandColors::darkBackground);
    setButtonFill(tile, fill, text, 12);
    if (!up) setGlyphSize(tile, 28);
    connect(tile, &QPushButton::clicked, this, [this, i] { tapCard(i); });
    grid->addWidget(tile, i / 3, i % 3);
  }
  return host;
}

QWidget *MemoryMatchGameScreen::buildMatchingBoard() {
  QPointer<MemoryMatchGameScreen> self(this);
  if (round_.linksDone()) {
    return new GameFinishCard(QStringLiteral(u"توصيل مثالي!"), QStringLiteral(u"أتممت توصيل جميع مفردات الجولة"),
                              [self] {
                                if (self) self->setupCards();
                              });
  }
  const ThemeColors theme = AppTheme::current();
  auto *host = new QWidget(this);
  host->setLayoutDirection(Qt::LeftToRight);
  auto *columns = new QHBoxLayout(host);
  columns->setSpacing(10);
  auto *words = new QVBoxLayout();
  auto *meanings = new QVBoxLayout();
  words->setSpacing(8);
  meanings->setSpacing(8);
  auto styleLink = [&theme](QPushButton *button, bool linked, bool selected) {
    button->setMinimumHeight(44);
    button->setEnabled(!linked);
    if (linked)
      setButtonFill(button, theme.successContainer, theme.onSuccessContainer, 10);
    else if (selected)
      setButtonFill(button, QColor(ThemeAccents::rightGreen), Qt::white, 10);
    else
      setButtonFill(button, withAlpha(theme.onSurface, 0.1), theme.onSurface, 10);
  };
  for (int i = 0; i < round_.matchVocab().size(); ++i) {
    const QString word = round_.matchVocab().at(i).word;
    auto *button = new QPushButton(word, host);
    button->setObjectName(QStringLiteral("memoryWord%1").arg(i));
    styleLink(button, round_.isLinked(word), round_.selectedWord() == word);
    connect(button, &QPushButton::clicked, this, [this, word] { tapWordPair(word); });
    words->addWidget(button);
  }
  for (int i = 0; i < round_.shuffledMeanings().size(); ++i) {
    const GameVocabItem item = round_.shuffledMeanings().at(i);
    auto *button = new QPushButton(item.meaningAr, host);
    button->setObjectName(QStringLiteral("memoryMeaning%1").arg(i));
    button->setLayoutDirection(Qt::RightToLeft);
    styleLink(button, round_.isLinked(item.word), false);
    connect(button, &QPushButton::clicked, this, [this, item] { tapMeaningPair(item); });
    meanings->addWidget(button);
  }
  words->addStretch(1);
  meanings->addStretch(1);
  columns->addLayout(words, 1);
  columns->addLayout(meanings, 1);
  return host;
}

#include "moc_memory_match_game_screen.cpp"
