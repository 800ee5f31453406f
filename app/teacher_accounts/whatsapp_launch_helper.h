// WhatsApp click-to-chat links for the teacher tools: a chat with one parent or student with
// a prepared message, or the share screen with a message and no recipient. Egyptian numbers
// are brought to the international digits the links need. Every number goes through the one
// phone reader: a number with a letter among its digits opens no chat, since a message with a
// pupil's marks must never reach a number the app had to guess.
#pragma once
#include <QString>
#include <QUrl>
#include <optional>

class WhatsAppLaunchHelper {
 public:
  // What a number is for a chat: the international digits, or why it opens none (no digit at
  // all, or a letter among the digits).
  struct ChatNumber {
    QString digits;
    QString refusal;  // Arabic, naming the number; empty when a chat can open
  };

  // The number as the chat link takes it, `what` naming it in the refusal ("رقم ولي الأمر").
  static ChatNumber chatNumber(const QString &what, const QString &phone);
  // The numbers the teacher tools send to, each named as its refusal says it.
  static ChatNumber parentNumber(const QString &phone) { return chatNumber(QStringLiteral(u"رقم ولي الأمر"), phone); }
  static ChatNumber studentNumber(const QString &phone) { return chatNumber(QStringLiteral(u"رقم الطالب"), phone); }
  static ChatNumber teacherNumber(const QString &phone) {
    return chatNumber(QStringLiteral(u"رقم واتساب المعلم"), phone);
  }

  // Digits only; a leading "00" dropped and a local mobile number given the country code 20;
  // empty when the number holds no digit or a letter among its digits.
  static QString normalizePhone(const QString &phone);
  // None when the phone cannot open a chat (chatNumber refuses it).
  static std::optional<QUrl> buildWhatsAppUri(const QString &message, const QString &phone);
  static QUrl shareUri(const QString &message);
  // False when there is no link or the launcher could not open it.
  static bool openChat(const QString &message, const QString &phone);
  static bool openShareText(const QString &message);
};
