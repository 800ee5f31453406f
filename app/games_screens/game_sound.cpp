#include "games_screens/game_sound.h"

#include "platform/core/detached_task.h"
#include "services/app_audio_service.h"

void playGameSfx(const QString &name) { runDetached(AppAudioService::playSfx(name)); }

void speakGameWord(const QString &word) { runDetached(AppAudioService::playVocabAudio(word)); }
