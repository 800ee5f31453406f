// Turns the states a speech engine reports into the events the app listens for: a start,
// an end, a cancel (the end of an utterance that was stopped) and a failure.
#pragma once

enum class SpeechEngineState { ready, speaking, paused, error };
enum class SpeechEvent { none, started, completed, cancelled, failed };

class SpeechEventTracker {
 public:
  void stopRequested() {
    if (speaking_) stopping_ = true;
  }
  SpeechEvent onState(SpeechEngineState state);
  bool speaking() const { return speaking_; }

 private:
  bool speaking_ = false;
  bool stopping_ = false;
};
