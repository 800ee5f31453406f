/*
 * Prepares an answer and hands it to the platform's voice as US English. A call that stops running
 * speech returns at once without reading its own text, so another call is needed to hear it.
 */
#include "ai_teacher/answer_speech.h"

#include <QRegularExpression>

#include "platform/platform_services.h"
#include "platform/speech_synthesizer.h"

void answer_speech::speak(const QString &text) {
  const std::shared_ptr<SpeechSynthesizer> voice = Platform::services().speech;
  if (!voice) return;
  if (voice->isSpeaking()) {
    voice->stop();
    return;
  }
  QString prepared = text;
  // Marks become spaces instead of vanishing, so words on either side of a line break stay apart.
  for (const QString &mark : {QStringLiteral(u"✓"), QStringLiteral(u"✗"), QStringLiteral(u"•"), QStringLiteral("\n")})
    prepared.replace(mark, QStringLiteral(" "));
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  prepared = prepared.replace(spaces, QStringLiteral(" ")).trimmed();
  if (prepared.isEmpty()) return;
  voice->setLanguage(QStringLiteral("en-US"));
  voice->speak(prepared);
}
