#include "worksheets/certificate_records.h"

namespace {
struct Palette {
  QRgb primary, primaryDark, accentBlue, gold, goldDeep, softBg;
};

Palette paletteOf(CertificateThemeStyle theme) {
  switch (theme) {
    case CertificateThemeStyle::royalNavyGold:
      return {0x0A2F62, 0x071C3C, 0x124C8C, 0xE8AD22, 0x9B7415, 0xF5F8FC};
    case CertificateThemeStyle::emeraldAcademic:
      return {0x065F46, 0x043F30, 0x0D9488, 0xE8AD22, 0x9B7415, 0xECFDF5};
    case CertificateThemeStyle::crimsonHonor:
      return {0x881337, 0x5A0B24, 0xBE123C, 0xE8AD22, 0x9B7415, 0xFFF1F2};
    case CertificateThemeStyle::inkSaverBw:
      return {0x000000, 0x000000, 0x424242, 0x424242, 0x212121, 0xFFFFFF};
  }
  return paletteOf(CertificateThemeStyle::royalNavyGold);
}
}  // namespace

QList<CertificateThemeStyle> allCertificateThemes() {
  return {CertificateThemeStyle::royalNavyGold, CertificateThemeStyle::emeraldAcademic,
          CertificateThemeStyle::crimsonHonor, CertificateThemeStyle::inkSaverBw};
}

QString certificateThemeName(CertificateThemeStyle theme) {
  static const char *const names[] = {"royalNavyGold", "emeraldAcademic", "crimsonHonor", "inkSaverBw"};
  return QLatin1String(names[static_cast<int>(theme)]);
}

QString certificateLanguageName(CertificateLanguage language) {
  return language == CertificateLanguage::arabic ? QStringLiteral("arabic") : QStringLiteral("english");
}

QColor CertificateThemeStyleX::pdfPrimary(CertificateThemeStyle t) { return QColor(paletteOf(t).primary); }
QColor CertificateThemeStyleX::pdfPrimaryDark(CertificateThemeStyle t) { return QColor(paletteOf(t).primaryDark); }
QColor CertificateThemeStyleX::pdfAccentBlue(CertificateThemeStyle t) { return QColor(paletteOf(t).accentBlue); }
QColor CertificateThemeStyleX::pdfGold(CertificateThemeStyle t) { return QColor(paletteOf(t).gold); }
QColor CertificateThemeStyleX::pdfGoldDeep(CertificateThemeStyle t) { return QColor(paletteOf(t).goldDeep); }
QColor CertificateThemeStyleX::pdfSoftBg(CertificateThemeStyle t) { return QColor(paletteOf(t).softBg); }
