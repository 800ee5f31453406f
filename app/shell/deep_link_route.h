// Which screen a link asks for. The maker's web domains match a link's host exactly or as a
// parent domain ("www.example.com" for "example.com"), never as a part of another name, and a
// file address is kept only when it is a web address (http or https).
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

struct DeepLinkRoute {
  enum class Kind { none, onlineExam, academy, privacy, libraryFile };
  Kind kind = Kind::none;
  std::optional<QString> examId;
  std::optional<QString> shareCode;
  QString teacherSlug;
  std::optional<QString> studentCode;
  std::optional<QString> initialTool;
  std::optional<QString> postId;
  std::optional<QString> address;
};

namespace deep_link {
// The domains of "endpoints.webHost" and "endpoints.siteHost".
QStringList makerDomains();
bool isMakerHost(const QString &host, const QStringList &domains);
// Only http and https addresses with a host.
bool isWebAddress(const QString &address);
DeepLinkRoute route(const QString &link, const QStringList &domains);
}  // namespace deep_link
