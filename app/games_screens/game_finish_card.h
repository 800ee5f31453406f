// The end-of-game card: a trophy, the game's result in two lines and the way back.
#pragma once

#include <QWidget>
#include <functional>

class GameFinishCard : public QWidget {
 public:
  GameFinishCard(const QString &title, const QString &subtitle, std::function<void()> onBack,
                 QWidget *parent = nullptr);
};
