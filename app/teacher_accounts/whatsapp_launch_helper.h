// WhatsApp click-to-chat links for the teacher tools: a chat with one parent or student with
// a prepared message, or the share screen with a message and no recipient. Egyptian numbers
// are brought to the international digits the links need.
#pragma once
#include <QString>
#include <QUrl>
#include <optional>

class WhatsAppLaunchHelper {
 public:
  // Digits only; a local mobile number gets the country code 20; empty when no digit.
  static QString normalizePhone(const QString &phone);
  // None when the phone holds no digit.
  static std::optional<QUrl> buildWhatsAppUri(const QString &message, const QString &phone);
  static QUrl shareUri(const QString &message);
  // False when there is no link or the launcher could not open it.
  static bool openChat(const QString &message, const QString &phone);
  static bool openShareText(const QString &message);
};
