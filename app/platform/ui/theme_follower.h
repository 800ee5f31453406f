// A look a kit helper gives a widget, applied now and again after every switch between light and
// dark. Giving a widget the same kind of look again replaces the one before instead of adding a
// second follower, so a screen may restyle a tile or a label on every change of its state.
#pragma once
#include <functional>

class QWidget;

void followTheme(QWidget *widget, const char *kind, std::function<void()> restyle);
