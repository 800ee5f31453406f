#include "games_screens/millionaire_game_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "games_screens/curriculum_game_widgets.h"
#include "games_screens/game_sound.h"
#include "platform/core/arabic_count.h"
#include "platform/core/bidi_text.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/status_chip.h"

MillionaireGameScreen::MillionaireGameScreen(GameScreenInputs inputs, QWidget *parent)
    : MillionaireGameScreen(std::move(inputs), QRandomGenerator::global()->generate64(), parent) {}

MillionaireGameScreen::MillionaireGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent)
    : CurriculumGameScreen(std::move(inputs), QStringLiteral("millionaireGameScreen"), QStringLiteral(u"سُلّم المليون"),
                           QColor(ThemeAccents::deepBlue), parent),
      random_(seed),
      round_(bundle().mcqs, random_) {
  playGameSfx(QStringLiteral("drumroll"));
  refresh();
}

void MillionaireGameScreen::selectAnswer(int option) {
  const std::optional<bool> right = round_.select(option);
  if (!right) return;
  playGameSfx(*right ? QStringLiteral("correct") : QStringLiteral("wrong"));
  if (*right) awardTeam();
  refresh();
  later(MillionaireRound::revealMs, [this] { endReveal(); });
}

void MillionaireGameScreen::endReveal() {
  const MillionaireAfterReveal after = round_.afterReveal(teamPlay());
  if (teamPlay()) passTurn();
  if (after.won) playGameSfx(QStringLiteral("win"));
  if (after.stars) report(*after.stars);
  refresh();
}

void MillionaireGameScreen::apply5050() {
  if (!round_.apply5050(random_)) return;
  playGameSfx(QStringLiteral("magic"));
  refresh();
}

void MillionaireGameScreen::applyHint() {
  const std::optional<QString> hint = round_.applyHint();
  if (!hint) return;
  playGameSfx(QStringLiteral("star"));
  refresh();
  auto *box =
      new QMessageBox(QMessageBox::NoIcon, QStringLiteral(u"تلميح الإجابة"), *hint, QMessageBox::NoButton, this);
  box->setObjectName(QStringLiteral("millionaireHintDialog"));
  box->setLayoutDirection(Qt::RightToLeft);
  box->addButton(QStringLiteral(u"فهمت"), QMessageBox::AcceptRole);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MillionaireGameScreen::applySwap() {
  if (!round_.applySwap(bundle().mcqs, random_)) return;
  playGameSfx(QStringLiteral("whoosh"));
  refresh();
}

void MillionaireGameScreen::buildBody(QVBoxLayout *body) {
  const GameQuestionItem *question = round_.current();
  if (!question) {
    addFinishCard(
        body,
        round_.balance() >= 1000000 ? QStringLiteral(u"مبروك! وصلت إلى المليون!") : QStringLiteral(u"أحسنت المحاولة!"),
        QStringLiteral(u"رصيدك المحقق: ") + arabicCount(round_.balance(), arabic_nouns::point));
    return;
  }
  addTeamHeader(body, round_.balance(), QStringLiteral(u"الرصيد"));
  // The ladder, one chip per question of the round.
  auto *ladderHost = new QWidget(this);
  auto *ladder = new QHBoxLayout(ladderHost);
  ladder->setContentsMargins(0, 0, 0, 0);
  ladder->setSpacing(6);
  for (int i = 0; i < round_.questions().size(); ++i) {
    // The question now in gold, the ones passed in green, the ones ahead quiet.
    // "1: 1000" as written, whatever the line's direction would make of its numbers.
    const QString step =
        bidi::isolateLeftToRight(QStringLiteral("%1: %2").arg(i + 1).arg(MillionaireRound::ladder().at(i)));
    StatusChip *chip =
        i == round_.currentIndex()  ? StatusChip::filledAccent(step, QColor(ThemeAccents::gold), ladderHost, 14)
        : i < round_.currentIndex() ? StatusChip::filledAccent(step, QColor(ThemeAccents::rightGreen), ladderHost, 14)
                                    : new StatusChip(
                                          step, [](const ThemeColors &c) { return c.onSurface; }, ladderHost, 14);
    chip->setObjectName(QStringLiteral("millionaireLadder%1").arg(i));
    ladder->addWidget(chip);
  }
  ladder->addStretch(1);
  auto *ladderScroll = new QScrollArea(this);
  ladderScroll->setWidget(ladderHost);
  ladderScroll->setWidgetResizable(true);
  ladderScroll->setFrameShape(QFrame::NoFrame);
  ladderScroll->setFixedHeight(52);
  ladderScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body->addWidget(ladderScroll);
  // The lifelines.
  auto *lifelines = new QHBoxLayout();
  auto lifeline = [&](const QString &label, const QString &name, bool used, void (MillionaireGameScreen::*action)()) {
    auto *chip = new QPushButton(label, this);
    chip->setObjectName(name);
    chip->setEnabled(!used && !round_.isAnswered());
    setButtonFill(chip, used ? QColor(ThemeAccents::stone) : QColor(ThemeAccents::deepIndigo), Qt::white, 18);
    connect(chip, &QPushButton::clicked, this, action);
    lifelines->addWidget(chip);
  };
  lifeline(QStringLiteral(u"✂ 50 : 50"), QStringLiteral("millionaire5050"), round_.used5050(),
           &MillionaireGameScreen::apply5050);
  lifeline(QStringLiteral(u"💡 تلميح"), QStringLiteral("millionaireHint"), round_.usedHint(),
           &MillionaireGameScreen::applyHint);
  lifeline(QStringLiteral(u"⇄ تبديل"), QStringLiteral("millionaireSwap"), round_.usedSwap(),
           &MillionaireGameScreen::applySwap);
  body->addLayout(lifelines);
  body->addWidget(gameQuestionCard(question->question, this));
  for (int i = 0; i < question->options.size(); ++i) {
    if (round_.removedOptions().contains(i)) continue;
    QColor fill;  // the theme's until an answer is shown
    if (round_.isAnswered()) {
      if (i == question->correctIndex)
        fill = QColor(ThemeAccents::rightGreen);
      else if (round_.chosenIndex() == i)
        fill = QColor(ThemeAccents::alertRed);
      else
        fill = QColor(ThemeAccents::slate);
    }
    QPushButton *button = gameAnswerButton(
        QStringLiteral("%1. %2").arg(QChar(u'A' + i)).arg(question->options.at(i)),
        QStringLiteral("millionaireOption%1").arg(i), [this, i] { selectAnswer(i); }, this, fill);
    button->setEnabled(!round_.isAnswered());
    body->addWidget(button);
  }
  body->addStretch(1);
}

#include "moc_millionaire_game_screen.cpp"
