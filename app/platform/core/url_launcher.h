// Opens web, mail, phone and WhatsApp links in the program the user chose for them. Any
// other kind of address (local files, scripts, custom schemes) is refused, since links can
// come from content other users wrote.
#pragma once
#include <QUrl>
#include <memory>

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // False when the address is refused or could not be opened.
  virtual bool open(const QUrl &url) = 0;
};

// http and https with a host (wa.me and api.whatsapp.com among them), mailto, tel, whatsapp.
bool isLaunchableUrl(const QUrl &url);

std::shared_ptr<UrlLauncher> createQtUrlLauncher();
