#include "worksheets/worksheet_look.h"

namespace worksheet_look {

QColor accentFor(RevisionSheetTheme theme) {
  switch (theme) {
    case RevisionSheetTheme::royalNavy: return QColor(0x0B2C59);
    case RevisionSheetTheme::emeraldAcademy: return QColor(0x065F46);
    case RevisionSheetTheme::purpleStudio: return QColor(0x5B21B6);
    case RevisionSheetTheme::inkSaverBw: return QColor(0x1F2937);
  }
  return defaultAccent();
}

QColor accentFor(CertificateThemeStyle theme) {
  switch (theme) {
    case CertificateThemeStyle::royalNavyGold: return QColor(0x0A2F62);
    case CertificateThemeStyle::emeraldAcademic: return QColor(0x065F46);
    case CertificateThemeStyle::crimsonHonor: return QColor(0x881337);
    case CertificateThemeStyle::inkSaverBw: return QColor(0x1F2937);
  }
  return defaultAccent();
}

QColor defaultAccent() { return QColor(0x0B2C59); }
QColor aiViolet() { return QColor(0x7C3AED); }
QColor rightGreen() { return QColor(0x059669); }
QColor wrongRed() { return QColor(0xDC2626); }
QColor trapAmber() { return QColor(0xD97706); }

QString themeLabel(RevisionSheetTheme theme) {
  switch (theme) {
    case RevisionSheetTheme::royalNavy: return QStringLiteral(u"الكحلي الأكاديمي");
    case RevisionSheetTheme::emeraldAcademy: return QStringLiteral(u"الأخضر التعليمي");
    case RevisionSheetTheme::purpleStudio: return QStringLiteral(u"البنفسجي الحديث");
    case RevisionSheetTheme::inkSaverBw: return QStringLiteral(u"أبيض وأسود للتصوير");
  }
  return {};
}

QString themeLabel(CertificateThemeStyle theme) {
  switch (theme) {
    case CertificateThemeStyle::royalNavyGold: return QStringLiteral(u"الكحلي والذهبي الملكي");
    case CertificateThemeStyle::emeraldAcademic: return QStringLiteral(u"الزمردي التعليمي");
    case CertificateThemeStyle::crimsonHonor: return QStringLiteral(u"العنابي الأكاديمي");
    case CertificateThemeStyle::inkSaverBw: return QStringLiteral(u"أبيض وأسود للتصوير");
  }
  return {};
}

QString buttonText(const QString &text) {
  QString out = text;
  return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace worksheet_look
