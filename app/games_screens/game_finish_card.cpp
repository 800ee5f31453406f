#include "games_screens/game_finish_card.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"

GameFinishCard::GameFinishCard(const QString &title, const QString &subtitle, std::function<void()> onBack,
                               QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("gameFinishCard"));
  auto *outer = new QVBoxLayout(this);
  outer->addStretch(1);
  auto *card = new CardFrame(this, 20);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(10);
  column->addWidget(glyphLabel(QStringLiteral(u"🏆"), 64, card));
  QLabel *heading = textLabel(title, TextRole::title, card, true);
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  QLabel *line = textLabel(subtitle, TextRole::label, card, true);
  line->setAlignment(Qt::AlignCenter);
  column->addWidget(line);
  auto *back = new QPushButton(QStringLiteral(u"العودة لقائمة الألعاب"), card);
  back->setObjectName(QStringLiteral("gameFinishBackBtn"));
  AppTheme::follow(
      back, [back] { back->setIcon(Icons::icon(QStringLiteral("arrow_right"), AppTheme::current().onPrimary, 18)); });
  connect(back, &QPushButton::clicked, this, [onBack = std::move(onBack)] {
    if (onBack) onBack();
  });
  column->addWidget(back, 0, Qt::AlignCenter);
  outer->addWidget(card, 0, Qt::AlignCenter);
  outer->addStretch(1);
}
