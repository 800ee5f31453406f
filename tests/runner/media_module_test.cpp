#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "media/qt_media.h"
#include "media_module.h"

// The program finds the machine's sound and voice in the module beside it; the stand-ins of
// platform/core/media_on_first_use.h call this on the first sound or voice.
TEST(MediaModule, LoadsTheModulesPlayerAndVoice) {
  const QString folder = qEnvironmentVariable("TARNAVELO_MEDIA_FOLDER");
  if (folder.isEmpty()) GTEST_SKIP() << "run through CTest, which names the module's folder";
  const QtMedia *media = loadQtMedia(folder);
  ASSERT_NE(media, nullptr);
  ASSERT_NE(media->audioPlayer, nullptr);
  ASSERT_NE(media->speechSynthesizer, nullptr);
  const auto audio = media->audioPlayer();
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->state(), AudioPlayer::State::stopped);
  EXPECT_TRUE(media->speechSynthesizer());
  EXPECT_EQ(loadQtMedia(folder), media);  // one module for the process
}

// Without the module the app is silent rather than broken.
TEST(MediaModule, AFolderWithoutTheModuleGivesNone) {
  QTemporaryDir empty;
  EXPECT_EQ(loadQtMedia(empty.path()), nullptr);
}
