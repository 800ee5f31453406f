#include "platform/core/speech_events.h"

#include <utility>

SpeechEvent SpeechEventTracker::onState(SpeechEngineState state) {
  switch (state) {
    case SpeechEngineState::speaking:
      if (speaking_) return SpeechEvent::none;
      speaking_ = true;
      return SpeechEvent::started;
    case SpeechEngineState::error:
      speaking_ = false;
      stopping_ = false;
      return SpeechEvent::failed;
    case SpeechEngineState::ready:
      if (!speaking_) return SpeechEvent::none;
      speaking_ = false;
      return std::exchange(stopping_, false) ? SpeechEvent::cancelled : SpeechEvent::completed;
    case SpeechEngineState::paused:
      return SpeechEvent::none;
  }
  return SpeechEvent::none;
}
