#include "media/qt_media.h"

const QtMedia *tarnavelo_qt_media() {
  static const QtMedia media{&createQtAudioPlayer, &createQtSpeechSynthesizer};
  return &media;
}
