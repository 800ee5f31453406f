// The links a teacher's published contact values open, each either a link or the reason it
// is none: a WhatsApp chat, a tel: call, a Telegram or Facebook page. Only tel: and the
// services' own https addresses are ever built, so a profile field can never make the app open
// another scheme, host or a local file. The profile editor stores what the teacher typed; a
// value that opens nothing says why when it is tapped.
#pragma once
#include <QString>

#include "platform/core/typed_link.h"

namespace contact_links {
// An empty value is no link and no refusal.
typed_link::Reading whatsApp(const QString &number, const QString &message);
typed_link::Reading call(const QString &phone);
typed_link::Reading telegram(const QString &value);
typed_link::Reading facebook(const QString &value);
}  // namespace contact_links
