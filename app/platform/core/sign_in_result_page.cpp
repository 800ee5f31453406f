#include "platform/core/sign_in_result_page.h"

QByteArray renderSignInResultPage(const QString &message, bool success, const QString &title) {
  const QString accent = success ? QStringLiteral("#059669") : QStringLiteral("#DC2626");
  const QString badgeBackground = success ? QStringLiteral("#ECFDF5") : QStringLiteral("#FEF2F2");
  const QString badge = success ? QStringLiteral(u"تمت المصادقة بنجاح") : QStringLiteral(u"تنبيه");
  const QString script =
      success ? QStringLiteral("<script>setTimeout(function(){try{window.close();}catch(_){}},2200);</script>")
              : QString();

  QString page;
  page += QStringLiteral("<!DOCTYPE html><html lang=\"ar\" dir=\"rtl\"><head><meta charset=\"utf-8\">");
  page += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">");
  page += QStringLiteral(u"<title>%1 — Tarnavelo Desktop</title><style>").arg(title);
  page += QStringLiteral(
      "body{margin:0;font-family:'Segoe UI',Tahoma,Arial,sans-serif;background:linear-gradient(135deg,#071C3C,#0A2F62);"
      "color:#0F172A;min-height:100vh;display:flex;align-items:center;justify-content:center;padding:20px}");
  page += QStringLiteral(
              ".card{background:#fff;border-radius:22px;max-width:440px;width:100%;padding:28px 24px;text-align:center;"
              "box-shadow:0 20px 50px rgba(0,0,0,.35);border-top:5px solid %1}")
              .arg(accent);
  page += QStringLiteral(
              ".pill{display:inline-block;background:%1;color:%2;font-weight:800;font-size:12px;padding:4px 12px;"
              "border-radius:999px;margin-bottom:12px}")
              .arg(badgeBackground, accent);
  page += QStringLiteral("h1{margin:0 0 10px;font-size:21px;color:#0A2F62}");
  page += QStringLiteral("p{margin:0 0 18px;font-size:14px;color:#475569;line-height:1.7}");
  page += QStringLiteral(
      ".btn{background:#0A2F62;color:#fff;border:none;border-radius:11px;padding:10px 22px;font-weight:800;"
      "font-size:13.5px;cursor:pointer}");
  page += QStringLiteral("</style></head><body><div class=\"card\">");
  page += QStringLiteral("<div class=\"pill\">%1</div><h1>%2</h1><p>%3</p>").arg(badge, title, message);
  page += QStringLiteral(u"<button class=\"btn\" onclick=\"window.close()\">إغلاق الصفحة</button></div>");
  page += script;
  page += QStringLiteral("</body></html>");
  return page.toUtf8();
}
