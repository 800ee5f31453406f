#include "games_screens/game_mcq_dialog.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/dialog_helper.h"
#include "platform/ui/text_role.h"

QCoro::Task<std::optional<bool>> askMcqModal(QWidget *parent, GameQuestionItem question, QString title) {
  auto *dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("gameMcqDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(title);
  dialog->setMinimumWidth(460);
  auto *layout = new QVBoxLayout(dialog);
  layout->addWidget(textLabel(title, TextRole::title, dialog, true));
  auto *body = new QWidget(dialog);
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  QLabel *text = textLabel(question.question, TextRole::label, body, true);
  text->setObjectName(QStringLiteral("gameMcqQuestion"));
  text->setLayoutDirection(Qt::LeftToRight);
  text->setAlignment(Qt::AlignCenter);
  column->addWidget(text);
  column->addSpacing(4);
  for (int i = 0; i < question.options.size(); ++i) {
    auto *option = new QPushButton(question.options.at(i), body);
    option->setObjectName(QStringLiteral("gameMcqOption_%1").arg(i));
    option->setLayoutDirection(Qt::LeftToRight);
    option->setMinimumHeight(40);
    const bool correct = i == question.correctIndex;
    QObject::connect(option, &QPushButton::clicked, dialog,
                     [dialog, correct] { DialogHelper::finish(dialog, correct); });
    column->addWidget(option);
  }
  auto *scroll = new QScrollArea(dialog);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(body);
  layout->addWidget(scroll, 1);
  co_return co_await DialogHelper::ask<bool>(dialog);
}
