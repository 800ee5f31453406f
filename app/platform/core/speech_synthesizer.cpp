#include "platform/core/speech_synthesizer.h"

#include "moc_speech_synthesizer.cpp"
