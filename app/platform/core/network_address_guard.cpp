#include "platform/core/network_address_guard.h"

#include <QHostAddress>

namespace network_guard {

bool isPublicWebAddress(const QUrl &url, bool allowLoopback) {
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  QString host = url.host().toLower();
  if (host.isEmpty()) return false;
  if (host.endsWith(QLatin1Char('.'))) host.chop(1);
  QHostAddress address;
  if (!address.setAddress(host)) {
    // A name: the ones that always mean this machine or its local network are refused.
    if (host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost")) ||
        host.endsWith(QLatin1String(".local")) || host.endsWith(QLatin1String(".internal")))
      return false;
    return true;
  }
  bool mapped = false;
  const quint32 v4 = address.toIPv4Address(&mapped);
  if (mapped || address.protocol() == QAbstractSocket::IPv4Protocol) {
    if (allowLoopback && v4 == 0x7F000001u) return true;
    const quint8 a = v4 >> 24, b = (v4 >> 16) & 0xFF;
    if (a == 0 || a == 10 || a == 127) return false;
    if (a == 169 && b == 254) return false;
    if (a == 172 && b >= 16 && b <= 31) return false;
    if (a == 192 && b == 168) return false;
    if (a == 100 && b >= 64 && b <= 127) return false;  // carrier-grade NAT
    if (a >= 224) return false;                         // multicast and reserved
    return true;
  }
  if (address.isLoopback() || address.isNull() || address == QHostAddress(QHostAddress::AnyIPv6)) return false;
  const Q_IPV6ADDR v6 = address.toIPv6Address();
  if ((v6[0] & 0xFE) == 0xFC) return false;                   // unique local fc00::/7
  if (v6[0] == 0xFE && (v6[1] & 0xC0) == 0x80) return false;  // link-local fe80::/10
  if (v6[0] == 0xFF) return false;                            // multicast
  return true;
}

}  // namespace network_guard
