// The widget of one snack bar, floating over its host: fixed width, rounded, coloured by kind.
#pragma once
#include <QFrame>
#include <QPointer>
#include <functional>

#include "platform/ui/snack_bar.h"

class SnackBarWidget : public QFrame {
  Q_OBJECT

 public:
  static constexpr int maxWidth = 440;

  SnackBarWidget(QWidget *host, const SnackBarMessage &message, std::function<void()> action);

 private:
  void relayout();
  void close();

  QPointer<QWidget> host_;
  std::function<void()> action_;
};
