// Speaks text with the machine's voice. Settings use the scales the app was written for
// (rate 0..1 with 0.5 the voice's normal speed, pitch 0.5..2 with 1 normal, volume 0..1);
// the implementation maps them onto its engine. Without an engine every call is a quiet
// no-op, and speak() reports failed() so that nobody waits for a completion.
#pragma once
#include <QObject>
#include <QString>
#include <memory>

class SpeechSynthesizer : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  virtual void setLanguage(const QString &code) = 0;  // "en-US", "en-GB"
  virtual void setRate(double rate) = 0;
  virtual void setVolume(double volume) = 0;
  virtual void setPitch(double pitch) = 0;
  virtual void speak(const QString &text) = 0;
  virtual void stop() = 0;
  virtual bool isSpeaking() const = 0;
  // An independent voice on the same engine, for a service whose events must not mix with
  // another's; none when the implementation has only the one.
  virtual std::shared_ptr<SpeechSynthesizer> createVoice() { return nullptr; }

 signals:
  void started();
  void completed();
  void cancelled();  // stopped before the end
  void failed(const QString &error);
};

// The one mapping from the app's 0..1 rate onto Qt's -1..1 (0 being the normal speed).
double toQtSpeechRate(double rate);
// Pitch 0.5..2 (1 normal) onto Qt's -1..1 (0 normal).
double toQtSpeechPitch(double pitch);

std::shared_ptr<SpeechSynthesizer> createQtSpeechSynthesizer();
