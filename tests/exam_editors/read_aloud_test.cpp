// Reading a passage, a dialogue or a model paragraph aloud: with a voice the listen button turns
// into a stop button on the item being read and a second tap stops it; without a speech engine
// the teacher is told so and nothing waits.
#include <gtest/gtest.h>

#include "editor_step_fixture.h"
#include "exam_editors/editor_read_aloud.h"
#include "platform/core/platform_services.h"
#include "platform/core/speech_synthesizer.h"

namespace {

// A voice that starts at once and only finishes when stopped.
class HeldVoice : public SpeechSynthesizer {
 public:
  void setLanguage(const QString &) override {}
  void setRate(double) override {}
  void setVolume(double) override {}
  void setPitch(double) override {}
  void speak(const QString &text) override {
    spoken << text;
    speaking_ = true;
    emit started();
  }
  void stop() override {
    if (!speaking_) return;
    speaking_ = false;
    emit cancelled();
  }
  bool isSpeaking() const override { return speaking_; }
  QStringList spoken;

 private:
  bool speaking_ = false;
};

class ReadAloudTest : public EditorStepTest {
 protected:
  void TearDown() override {
    EditorReadAloud::resetForTesting();
    EditorStepTest::TearDown();
  }
  QPushButton *listenButtonOf(SectionEditorKind editor) {
    QWidget *card = showSection(sectionOf(editor));
    return card ? card->findChild<QPushButton *>(QStringLiteral("listenButton")) : nullptr;
  }
};

}  // namespace

TEST_F(ReadAloudTest, WithoutAnEngineTheTeacherIsToldAndNothingPlays) {
  Platform::install({});
  EditorReadAloud::resetForTesting();
  useExam(QStringLiteral("sec1"));
  QPushButton *listen = listenButtonOf(SectionEditorKind::comprehension);
  ASSERT_NE(listen, nullptr);
  const QString label = listen->text();
  QTest::mouseClick(listen, Qt::LeftButton);
  ASSERT_TRUE(SnackBar::lastShown().has_value());
  EXPECT_EQ(SnackBar::lastShown()->text, EditorReadAloud::noEngineMessage());
  EXPECT_FALSE(EditorReadAloud::isPlaying().value());
  EXPECT_EQ(listen->text(), label);
}

TEST_F(ReadAloudTest, TheItemBeingReadShowsStopAndASecondTapStopsIt) {
  auto voice = std::make_shared<HeldVoice>();
  PlatformServices services;
  services.speech = voice;
  Platform::install(services);
  EditorReadAloud::resetForTesting();
  useExam(QStringLiteral("sec1"));
  QPushButton *listen = listenButtonOf(SectionEditorKind::comprehension);
  ASSERT_NE(listen, nullptr);
  const QString label = listen->text();
  QTest::mouseClick(listen, Qt::LeftButton);
  ASSERT_EQ(voice->spoken.size(), 1);
  EXPECT_TRUE(EditorReadAloud::isPlaying().value());
  EXPECT_EQ(listen->text(), QStringLiteral(u"إيقاف"));
  QTest::mouseClick(listen, Qt::LeftButton);
  EXPECT_FALSE(voice->isSpeaking());
  EXPECT_FALSE(EditorReadAloud::isPlaying().value());
  EXPECT_EQ(listen->text(), label);
  EXPECT_EQ(voice->spoken.size(), 1) << "the second tap only stops";
}
