// Whether an address learnt from outside content (a link on a fetched page, a redirect) may be
// requested: only http and https, and never a loopback, link-local, private-network or
// unspecified host, so a page cannot point the app at the user's own machine or network.
#pragma once
#include <QUrl>

namespace network_guard {
// allowLoopback lets 127.0.0.1 through (the tests' fake servers); nothing else is relaxed.
bool isPublicWebAddress(const QUrl &url, bool allowLoopback = false);
}  // namespace network_guard
