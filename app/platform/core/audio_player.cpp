#include "platform/core/audio_player.h"

#include "platform/core/asset_bundle.h"

bool AudioPlayer::playAsset(const QString &name) {
  if (!AssetBundle::exists(name)) return false;
  return playFile(AssetBundle::path(name));
}

#include "moc_audio_player.cpp"
