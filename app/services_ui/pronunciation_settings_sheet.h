// The pronunciation sheet: the accent (American or British) and the everyday speech rate, each
// stored as soon as it is chosen, and a button that speaks a short sample with them.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

class QPushButton;
class ChoiceChips;

class PronunciationSettingsSheet : public QWidget {
  Q_OBJECT
 public:
  using SpeakFn = std::function<QCoro::Task<>(QString)>;
  static inline const QString testText =
      QStringLiteral("Welcome to your English lesson! Let's practise new words together every day.");

  explicit PronunciationSettingsSheet(SpeakFn speak, QWidget *parent = nullptr);
  // The sheet over context's window, once the stored speech settings are loaded.
  static QCoro::Task<> open(QWidget *context, SpeakFn speak);
  // A sample still being spoken stops with the sheet.
  ~PronunciationSettingsSheet() override;

  QString selectedAccent() const { return selectedAccent_; }
  double speechRate() const { return speechRate_; }
  // The segment a stored rate selects: 0.36 up to 0.4, 0.55 from 0.51, 0.46 between.
  static double segmentFor(double rate);
  void chooseAccent(const QString &code);
  void chooseRate(double rate);
  QPushButton *testButton() const { return test_; }

 private:
  void refreshAccents();
  QCoro::Task<> runTest();

  SpeakFn speak_;
  QString selectedAccent_;
  double speechRate_;
  bool testing_ = false;
  QList<QPushButton *> accentCards_;
  ChoiceChips *rates_ = nullptr;
  QPushButton *test_ = nullptr;
};
