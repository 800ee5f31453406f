#include "platform/core/speech_synthesizer.h"

#include <algorithm>

double toQtSpeechRate(double rate) { return std::clamp(rate, 0.0, 1.0) * 2.0 - 1.0; }

double toQtSpeechPitch(double pitch) { return std::clamp(pitch - 1.0, -1.0, 1.0); }

#include "moc_speech_synthesizer.cpp"
