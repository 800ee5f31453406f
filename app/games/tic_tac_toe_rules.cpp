#include "games/tic_tac_toe_rules.h"

#include <array>

#include "platform/core/random.h"

QString TicTacToeQuiz::checkWinner(const QStringList &board) {
  static constexpr std::array<std::array<int, 3>, 8> lines{
      {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}}};
  if (board.size() < 9) return {};
  for (const std::array<int, 3> &line : lines) {
    const QString &first = board.at(line[0]);
    if (!first.isEmpty() && board.at(line[1]) == first && board.at(line[2]) == first) return first;
  }
  return {};
}

TicTacToeQuiz::TicTacToeQuiz(const QList<GameQuestionItem> &mcqs, SeededRandom &random) { reset(mcqs, random); }

void TicTacToeQuiz::reset(const QList<GameQuestionItem> &mcqs, SeededRandom &random) {
  deck_.clear();
  for (const GameQuestionItem &item : mcqs) deck_.append(item.withShuffledOptions(random));
  random.shuffle(deck_);
  board_ = QStringList(9, QString());
  winner_.clear();
  mark_ = QStringLiteral("X");
}

bool TicTacToeQuiz::canClaim(int cell) const {
  return cell >= 0 && cell < 9 && board_.at(cell).isEmpty() && winner_.isEmpty() && !deck_.isEmpty();
}

std::optional<GameQuestionItem> TicTacToeQuiz::drawQuestion(int cell) {
  if (!canClaim(cell)) return std::nullopt;
  const GameQuestionItem question = deck_.at(deckPos_ % deck_.size());
  ++deckPos_;
  return question;
}

TicTacToeStep TicTacToeQuiz::applyAnswer(int cell, bool correct, bool teamPlay, SeededRandom &random) {
  TicTacToeStep step;
  if (cell < 0 || cell >= 9 || !board_.at(cell).isEmpty() || !winner_.isEmpty()) return step;
  if (correct) {
    board_[cell] = mark_;
    const QString line = checkWinner(board_);
    if (!line.isEmpty()) {
      step.ended = true;
      step.winCue = true;
      if (line == QLatin1String("X")) step.stars = 3;
      winner_ = step.winner = line;
      return step;
    }
    if (boardFull()) {
      step.ended = true;
      step.stars = 2;
      winner_ = step.winner = draw;
      return step;
    }
  }
  if (!teamPlay) return botMove(random);
  mark_ = mark_ == QLatin1String("X") ? QStringLiteral("O") : QStringLiteral("X");
  return step;
}

TicTacToeStep TicTacToeQuiz::botMove(SeededRandom &random) {
  TicTacToeStep step;
  QList<int> empty;
  for (int i = 0; i < 9; ++i) {
    if (board_.at(i).isEmpty()) empty.append(i);
  }
  if (empty.isEmpty()) return step;
  random.shuffle(empty);
  board_[empty.first()] = QStringLiteral("O");
  const QString line = checkWinner(board_);
  if (!line.isEmpty()) {
    step.ended = true;
    if (line == QLatin1String("O")) {
      step.botLineCue = true;
      step.stars = 1;
    }
    winner_ = step.winner = line;
  } else if (boardFull()) {
    step.ended = true;
    step.stars = 2;
    winner_ = step.winner = draw;
  }
  return step;
}
