// The first screen: the brand for 1350 ms, then a 350 ms fade to the onboarding on a first
// run, or to the library shell.
#pragma once
#include <QWidget>
#include <functional>

class BrandedSplashScreen : public QWidget {
  Q_OBJECT
 public:
  // Builds the next screens; the onboarding gets its completion callback.
  struct Routes {
    std::function<QWidget *(std::function<void()> onCompleted)> onboarding;
    std::function<QWidget *()> shell;
  };
  explicit BrandedSplashScreen(Routes routes, QWidget *parent = nullptr);

  static constexpr int showMs = 1350;
  static constexpr int fadeMs = 350;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void leave();
  Routes routes_;
};

// Replaces the root navigator's page with next, fading it in.
void replaceRootWithFade(QWidget *next, int durationMs);
