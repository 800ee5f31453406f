/*
 * Turns a tap on the board into a question and the answer into a move. tapCell draws a question
 * and asks it in a dialog without blocking; applyAnswer then hands the result to quiz_, whose
 * returned step says which sounds, stars and turn change follow. asking_ spans the time between
 * the two, so one question is open at a time. buildBody draws everything from the state of quiz_,
 * and random_ serves the first set-up as well as the later moves.
 */
#include "games_screens/tic_tac_toe_quiz_game_screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "games_screens/curriculum_game_widgets.h"
#include "games_screens/game_mcq_dialog.h"
#include "games_screens/game_sound.h"
#include "platform/core/theme_accents.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/text_role.h"

TicTacToeQuizGameScreen::TicTacToeQuizGameScreen(GameScreenInputs inputs, QWidget *parent)
    : TicTacToeQuizGameScreen(std::move(inputs), QRandomGenerator::global()->generate64(), parent) {}

// quiz_ is built with random_, which works because the class declares random_ first; swapping the
// two members would hand over an unbuilt generator.
TicTacToeQuizGameScreen::TicTacToeQuizGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent)
    : CurriculumGameScreen(std::move(inputs), QStringLiteral("ticTacToeQuizGameScreen"),
                           QStringLiteral(u"إكس أو التنافسية"), QColor(ThemeAccents::deepTeal), parent),
      random_(seed),
      quiz_(bundle().mcqs, random_) {
  QToolButton *again =
      bar()->addIconAction(QStringLiteral("refresh"), QStringLiteral(u"جولة جديدة"), QStringLiteral("xoResetBtn"));
  connect(again, &QToolButton::clicked, this, &TicTacToeQuizGameScreen::resetBoard);
  refresh();
}

void TicTacToeQuizGameScreen::tapCell(int cell) {
  if (asking_) return;
  // No question for this cell means that the tap has no effect; asking_ is still false at that
  // point, so nothing has to be undone.
  const std::optional<GameQuestionItem> question = quiz_.drawQuestion(cell);
  if (!question) return;
  asking_ = true;
  QPointer<TicTacToeQuizGameScreen> self(this);
  runDetached(
      [](QPointer<TicTacToeQuizGameScreen> self, GameQuestionItem question, QString title, int cell) -> QCoro::Task<> {
        const std::optional<bool> answer = co_await askMcqModal(self, question, title);
        // The screen can be closed while the dialog waits, so no member may be touched before this
        // check.
        if (!self) co_return;
        self->asking_ = false;
        // A dialog that ends without an answer counts as a wrong one.
        self->applyAnswer(cell, answer.value_or(false));
      }(self, *question, QStringLiteral(u"أجب لحجز المربع بـ (") + quiz_.mark() + QStringLiteral(")"), cell));
}

void TicTacToeQuizGameScreen::applyAnswer(int cell, bool correct) {
  const bool placedByTeam = correct && teamPlay();
  // In solo play the computer's reply can be part of this same step, which is why the generator is
  // passed along.
  const TicTacToeStep step = quiz_.applyAnswer(cell, correct, teamPlay(), random_);
  playGameSfx(correct ? QStringLiteral("clap") : QStringLiteral("wrong"));
  // The award is made before passTurn() below, while the turn still belongs to the team that
  // answered. A right answer in solo play brings no team award.
  if (placedByTeam) awardTeam();
  if (step.winCue) playGameSfx(QStringLiteral("win"));
  if (step.botLineCue) playGameSfx(QStringLiteral("wrong"));
  if (step.stars) report(*step.stars);
  // In team play a wrong answer passes the turn as well; a step that ends the round leaves it
  // where it is.
  if (!step.ended && teamPlay()) passTurn();
  refresh();
}

void TicTacToeQuizGameScreen::resetBoard() {
  // The new generator must be in place before quiz_.reset(), which draws from it.
  random_ = SeededRandom(QRandomGenerator::global()->generate64());
  quiz_.reset(bundle().mcqs, random_);
  refresh();
}

void TicTacToeQuizGameScreen::buildBody(QVBoxLayout *body) {
  const ThemeColors theme = AppTheme::current();
  // Each X on the board is worth 20: three of them show 60.
  addTeamHeader(body, quiz_.count(QStringLiteral("X")) * 20, QStringLiteral(u"النقاط"));
  QString status;
  // winner() has three kinds of value: empty while the round is open, the draw constant, or the
  // winning mark itself.
  if (quiz_.winner().isEmpty())
    status = QStringLiteral(u"دور العلامة: ") + quiz_.mark() + QStringLiteral(u" — اختر مربعاً وأجب عن السؤال!");
  else if (quiz_.winner() == TicTacToeQuiz::draw)
    status = QStringLiteral(u"تعادل متكافئ!");
  else
    status = QStringLiteral(u"الفائز هو العلامة (") + quiz_.winner() + QStringLiteral(")");
  QLabel *line = textLabel(status, TextRole::subtitle, this, true);
  line->setObjectName(QStringLiteral("xoStatus"));
  line->setAlignment(Qt::AlignCenter);
  body->addWidget(line);
  // The board follows the screen's right-to-left layout: square 1 at the top right, where an
  // Arabic reader starts, and the rows read leftwards.
  auto *boardHost = new QWidget(this);
  boardHost->setFixedSize(340, 340);
  auto *grid = new QGridLayout(boardHost);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(10);
  for (int cell = 0; cell < 9; ++cell) {
    const QString &mark = quiz_.board().at(cell);
    auto *button = new QPushButton(mark.isEmpty() ? QString::number(cell + 1) : mark, boardHost);
    // The object name counts from 0 and the label from 1: "xoCell0" is the square that shows 1.
    button->setObjectName(QStringLiteral("xoCell%1").arg(cell));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (mark == QLatin1String("X"))
      setButtonFill(button, withAlpha(QColor(ThemeAccents::blue), 0.16), QColor(ThemeAccents::blue), 14);
    else if (mark == QLatin1String("O"))
      setButtonFill(button, withAlpha(QColor(ThemeAccents::alertRed), 0.16), QColor(ThemeAccents::alertRed), 14);
    else
      setButtonFill(button, theme.surface, theme.caption, 14);
    // A cell's number is small; a player's mark fills the cell.
    setGlyphSize(button, mark.isEmpty() ? 13 : 56);
    // Marked squares keep their handler too, so whether a tap counts is decided in tapCell and not
    // here.
    connect(button, &QPushButton::clicked, this, [this, cell] { tapCell(cell); });
    // Cell 5 lands in row 1, column 2, which in this right-to-left grid is the left end of the
    // middle row.
    grid->addWidget(button, cell / 3, cell % 3);
  }
  body->addWidget(boardHost, 0, Qt::AlignHCenter);
  if (!quiz_.winner().isEmpty()) {
    QPushButton *again = gameAnswerButton(
        QStringLiteral(u"↻ جولة جديدة"), QStringLiteral("xoNewGameBtn"), [this] { resetBoard(); }, this);
    again->setLayoutDirection(Qt::RightToLeft);
    body->addWidget(again);
  }
  body->addStretch(1);
}

#include "moc_tic_tac_toe_quiz_game_screen.cpp"
