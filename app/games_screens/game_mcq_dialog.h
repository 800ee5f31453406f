// One multiple-choice question as a modal dialog: true for the correct option, false for
// another, none when it is closed without an answer (the caller scores that as wrong). It gives
// no feedback of its own.
#pragma once

#include <QCoroTask>
#include <optional>

#include "games/game_content_bundle.h"

class QWidget;

QCoro::Task<std::optional<bool>> askMcqModal(QWidget *parent, GameQuestionItem question, QString title);
