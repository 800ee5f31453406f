// A page body that scrolls: a frameless scroll area holding one column, for the page to fill.
#pragma once

#include <QMargins>

class QScrollArea;
class QVBoxLayout;
class QWidget;

struct ScrollColumn {
  QScrollArea *area = nullptr;
  QVBoxLayout *column = nullptr;
};

ScrollColumn scrollColumn(QWidget *parent, const QMargins &margins);
