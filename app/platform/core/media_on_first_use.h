// Sound and voice made on their first use. The device's own (Qt Multimedia, Qt TextToSpeech)
// live in a module that the desktop program loads only then, so a start that plays nothing
// loads none of their libraries; these stand in for them until a sound or a voice is asked for.
#pragma once
#include <functional>
#include <memory>

#include "platform/core/audio_player.h"
#include "platform/core/speech_synthesizer.h"

using MakeAudioPlayer = std::function<std::shared_ptr<AudioPlayer>()>;
using MakeSpeechSynthesizer = std::function<std::shared_ptr<SpeechSynthesizer>()>;

// A player that calls `make` on its first sound and plays through what it gave; until then it is
// stopped. When `make` gives none, the player is one with nothing to play on (it declines quietly
// and reports outputMissing()). createPlayer() gives another such player on the same `make`.
std::shared_ptr<AudioPlayer> audioPlayerOnFirstUse(MakeAudioPlayer make);
// A voice that calls `make` on its first speech and hands it the language, rate, volume and pitch
// set before. When `make` gives none, speak() reports failed() (queued), as a voice without an
// engine does. createVoice() gives another such voice on the same `make`.
std::shared_ptr<SpeechSynthesizer> speechSynthesizerOnFirstUse(MakeSpeechSynthesizer make);
