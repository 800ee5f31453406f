// The first-run screen the splash leads to.
#pragma once
#include <QWidget>
#include <functional>

QWidget *makeOnboardingPage(std::function<void()> onCompleted);
