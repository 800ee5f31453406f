// Opens a link read by the one link or phone rule (typed_link): a refused link is not handed to
// the launcher and the user hears why; one the launcher cannot open says the caller's sentence.
#pragma once
#include <QString>

#include "platform/core/typed_link.h"

namespace link_opener {
// A launcher that refuses is asked once more when `retry` is set, as a phone falls back from a
// service's app to the browser.
void open(const typed_link::Reading &link, const QString &failureText, bool retry = false);
}  // namespace link_opener
