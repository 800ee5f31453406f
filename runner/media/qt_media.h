// The machine's sound and voice over Qt Multimedia and Qt TextToSpeech, built as a module of its
// own (tarnavelo_media). The program loads it on the first sound or voice
// (platform/core/media_on_first_use.h): the first frame needs none of those libraries, and with
// what they load in turn they were a large share of what the start had to load.
#pragma once
#include <QtGlobal>
#include <memory>

#include "platform/core/audio_player.h"
#include "platform/core/speech_synthesizer.h"

#if defined(tarnavelo_media_EXPORTS)
#define TARNAVELO_MEDIA_EXPORT Q_DECL_EXPORT
#else
#define TARNAVELO_MEDIA_EXPORT Q_DECL_IMPORT
#endif

TARNAVELO_MEDIA_EXPORT std::shared_ptr<AudioPlayer> createQtAudioPlayer();
TARNAVELO_MEDIA_EXPORT std::shared_ptr<SpeechSynthesizer> createQtSpeechSynthesizer();

// What the program finds in the loaded module by name.
struct QtMedia {
  std::shared_ptr<AudioPlayer> (*audioPlayer)();
  std::shared_ptr<SpeechSynthesizer> (*speechSynthesizer)();
};
extern "C" TARNAVELO_MEDIA_EXPORT const QtMedia *tarnavelo_qt_media();
