// The noughts-and-crosses quiz without its drawing: the board, the question deck that repeats,
// the mark of the next right answer, the eight lines, the computer's random move in solo play
// and the stars of each ending.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "games/game_content_bundle.h"

class SeededRandom;

struct TicTacToeStep {
  bool ended = false;
  QString winner;            // "X", "O" or "DRAW" once ended
  bool winCue = false;       // a right answer completed a line
  bool botLineCue = false;   // the computer completed a line
  std::optional<int> stars;  // the report of this ending, if any
};

class TicTacToeQuiz {
 public:
  static inline const QString draw = QStringLiteral("DRAW");
  // The mark of the first complete line (rows, columns, diagonals), else empty.
  static QString checkWinner(const QStringList &board);

  TicTacToeQuiz(const QList<GameQuestionItem> &mcqs, SeededRandom &random);

  const QStringList &board() const { return board_; }
  const QString &mark() const { return mark_; }
  const QString &winner() const { return winner_; }
  int deckPos() const { return deckPos_; }
  int count(const QString &mark) const { return static_cast<int>(board_.count(mark)); }
  // Whether a tap on the cell asks a question.
  bool canClaim(int cell) const;
  // The question for the cell (and one drawn from the deck); none when the cell cannot be claimed.
  std::optional<GameQuestionItem> drawQuestion(int cell);
  // The answer to the cell's question: the mark placed when right, then the line check; in solo
  // play the computer moves unless the game ended, in team play the mark switches.
  TicTacToeStep applyAnswer(int cell, bool correct, bool teamPlay, SeededRandom &random);
  // A new game: a new deck, an empty board, "X" first; the deck position keeps counting.
  void reset(const QList<GameQuestionItem> &mcqs, SeededRandom &random);

 private:
  TicTacToeStep botMove(SeededRandom &random);
  bool boardFull() const { return !board_.contains(QString()); }

  QStringList board_;
  QString mark_ = QStringLiteral("X");
  QList<GameQuestionItem> deck_;
  int deckPos_ = 0;
  QString winner_;
};
