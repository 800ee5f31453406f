#include <gtest/gtest.h>

#include <vector>

#include "platform/core/speech_events.h"

namespace {

TEST(SpeechEventTracker, DerivesStartEndCancelAndFailureFromEngineStates) {
  using S = SpeechEngineState;
  using E = SpeechEvent;
  struct Step {
    bool stop;  // the app asks to stop before this state arrives
    S state;
    E event;
  };
  struct Case {
    const char *name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"spoken to the end", {{false, S::speaking, E::started}, {false, S::ready, E::completed}}},
      {"stopped", {{false, S::speaking, E::started}, {true, S::ready, E::cancelled}}},
      {"stopped, then the next one ends",
       {{false, S::speaking, E::started},
        {true, S::ready, E::cancelled},
        {false, S::speaking, E::started},
        {false, S::ready, E::completed}}},
      {"stop while idle changes nothing",
       {{true, S::ready, E::none}, {false, S::speaking, E::started}, {false, S::ready, E::completed}}},
      {"engine error", {{false, S::speaking, E::started}, {false, S::error, E::failed}, {false, S::ready, E::none}}},
      {"pause is not an end",
       {{false, S::speaking, E::started},
        {false, S::paused, E::none},
        {false, S::speaking, E::none},
        {false, S::ready, E::completed}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SpeechEventTracker tracker;
    for (const Step &step : c.steps) {
      if (step.stop) tracker.stopRequested();
      EXPECT_EQ(tracker.onState(step.state), step.event);
    }
    EXPECT_FALSE(tracker.speaking());
  }
}

}  // namespace
