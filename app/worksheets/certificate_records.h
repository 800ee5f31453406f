// What the certificates and the honour board print: one recipient per certificate, one entry
// per board row, the batch settings, and the four colour themes both documents share.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

enum class CertificateLanguage { arabic, english };
enum class CertificateThemeStyle { royalNavyGold, emeraldAcademic, crimsonHonor, inkSaverBw };

QList<CertificateThemeStyle> allCertificateThemes();
// "royalNavyGold", "arabic" ...: the names the preview keys carry.
QString certificateThemeName(CertificateThemeStyle theme);
QString certificateLanguageName(CertificateLanguage language);

struct CertificateThemeStyleX {
  static QColor pdfPrimary(CertificateThemeStyle theme);
  static QColor pdfPrimaryDark(CertificateThemeStyle theme);
  static QColor pdfAccentBlue(CertificateThemeStyle theme);
  static QColor pdfGold(CertificateThemeStyle theme);
  static QColor pdfGoldDeep(CertificateThemeStyle theme);
  static QColor pdfSoftBg(CertificateThemeStyle theme);
};

struct CertificateRecipient {
  QString name;
  QString achievement;  // a free line; a percentage, a score fraction and a rank are looked for in it
  QString reason;       // the personal citation; blank uses the batch's
  QString group;
  QString code;
  std::optional<int> rank;  // counts only above 0
  QString scoreText;
  QString percentText;

  bool operator==(const CertificateRecipient &) const = default;
};

struct CertificateBatchConfig {
  QString titleAr;
  QString titleEn;
  QString reason;
  QString teacherName;
  QString teacherSubtitle;
  QString teacherPhoto;  // "data:image..." or an http(s) address; blank for none
  QString institution;
  QString dateText;
  CertificateThemeStyle theme = CertificateThemeStyle::royalNavyGold;
  CertificateLanguage language = CertificateLanguage::arabic;
  QList<CertificateRecipient> recipients;
};

struct HonorBoardEntry {
  int rank = 1;
  QString name;
  QString scoreText;
  QString gradeLabel;

  bool operator==(const HonorBoardEntry &) const = default;
};

struct HonorBoardConfig {
  QString boardTitle;
  QString gradeOrExam;
  QString teacherName;
  QString teacherPhoto;
  QString institution;
  QString dateText;
  CertificateThemeStyle theme = CertificateThemeStyle::royalNavyGold;
  QList<HonorBoardEntry> entries;  // printed in this order, best first
};
