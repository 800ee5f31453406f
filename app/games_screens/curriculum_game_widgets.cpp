#include "games_screens/curriculum_game_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/text_role.h"

QWidget *gameQuestionCard(const QString &text, QWidget *parent) {
  auto *card = new CardFrame(parent, 16);
  card->setObjectName(QStringLiteral("gameQuestionCard"));
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(18, 18, 18, 18);
  QLabel *label = textLabel(text, TextRole::title, card, true);
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(Qt::AlignCenter);
  column->addWidget(label);
  return card;
}

QPushButton *gameAnswerButton(const QString &text, const QString &objectName, std::function<void()> onClick,
                              QWidget *parent, const QColor &fill) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  button->setLayoutDirection(Qt::LeftToRight);
  button->setMinimumHeight(46);
  AppTheme::follow(button, [button, fill] {
    const ThemeColors theme = AppTheme::current();
    setButtonFill(button, fill.isValid() ? fill : theme.primary, fill.isValid() ? QColor(Qt::white) : theme.onPrimary,
                  12);
  });
  QObject::connect(button, &QPushButton::clicked, button, [onClick = std::move(onClick)] {
    if (onClick) onClick();
  });
  return button;
}
