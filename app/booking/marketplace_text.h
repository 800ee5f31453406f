// The text rules the marketplace shares: the folded form a search compares, Arabic-Indic digits
// read as ASCII ones, the first price in a teacher's price text, a teacher's brand colour, and
// the WhatsApp numbers a booking accepts and chats with.
#pragma once
#include <QColor>
#include <QString>

namespace marketplace_text {
// Lower case, no Arabic marks or tatweel, one alef, ya for alef maqsura, ha for ta marbuta, one
// space between words, trimmed.
QString normAr(const QString &text);
// Arabic-Indic and Extended Arabic-Indic digits become ASCII digits; everything else stays.
QString toWesternDigits(const QString &text);
// The first run of digits as whole pounds; 0 when there is none.
int parseEgpAmount(const QString &text);
// Six hexadecimal digits, with or without "#", as an opaque colour; navy otherwise.
QColor parseHexColor(const QString &text);
// An Egyptian mobile number (01x or 201x and eight digits) or any number of 10 to 15 digits.
bool isValidWhatsAppPhone(const QString &text);
// The digits of a WhatsApp chat number: "00" dropped, Egyptian local numbers with 20 in front.
QString cleanPhoneForWa(const QString &text);
}  // namespace marketplace_text
