// Plays sound files and bundled sounds. The desktop implementation has no output device on
// some machines; it then does nothing, quietly, and never blocks the caller.
#pragma once
#include <QObject>
#include <QString>
#include <memory>

class AudioPlayer : public QObject {
  Q_OBJECT
 public:
  enum class State { stopped, playing, paused };
  Q_ENUM(State)

  using QObject::QObject;

  // Starts playing from the beginning, cutting off what this player played before. False
  // when there is nothing to play or nothing to play it on; playback errors come later as
  // failed().
  virtual bool playFile(const QString &path) = 0;
  // A sound of the asset bundle by its name, e.g. "audio/sfx/click.m4a".
  virtual bool playAsset(const QString &name);
  virtual void stop() = 0;
  virtual State state() const = 0;
  // True once this machine is known to have nothing to play sound on (no output device or no
  // multimedia backend): later calls are skipped rather than failing one by one.
  virtual bool outputMissing() const { return false; }

  // An independent player on the same output, for a service that must not cut off the
  // sounds of another.
  virtual std::shared_ptr<AudioPlayer> createPlayer() = 0;

 signals:
  void stateChanged(AudioPlayer::State state);
  void failed(const QString &error);
};

std::shared_ptr<AudioPlayer> createQtAudioPlayer();
