#include "worksheets/worksheet_look.h"

#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"

namespace worksheet_look {

void setAccentIcon(QAbstractButton *button, const QString &icon, const QColor &accent, int size) {
  QPointer<QAbstractButton> guard(button);
  AppTheme::follow(button, [guard, icon, accent, size] {
    if (guard) guard->setIcon(Icons::icon(icon, readableAccent(AppTheme::current(), accent), size));
  });
}

void setAccentMark(QLabel *mark, const QString &icon, const QColor &accent, int size) {
  QPointer<QLabel> guard(mark);
  AppTheme::follow(mark, [guard, icon, accent, size] {
    if (guard) guard->setPixmap(Icons::pixmap(icon, readableAccent(AppTheme::current(), accent), size));
  });
}

void setThemeSwatch(QAbstractButton *chip, const QColor &accent) {
  QPointer<QAbstractButton> guard(chip);
  AppTheme::follow(chip, [guard, accent] {
    if (guard) guard->setIcon(Icons::icon(QStringLiteral("circle"), readableEdge(AppTheme::current(), accent), 16));
  });
}

QColor accentFor(RevisionSheetTheme theme) {
  switch (theme) {
    case RevisionSheetTheme::royalNavy:
      return QColor(ThemeAccents::navy);
    case RevisionSheetTheme::emeraldAcademy:
      return QColor(ThemeAccents::deepEmerald);
    case RevisionSheetTheme::purpleStudio:
      return QColor(0x5B21B6);
    case RevisionSheetTheme::inkSaverBw:
      return QColor(ThemeAccents::ink);
  }
  return defaultAccent();
}

QColor accentFor(CertificateThemeStyle theme) {
  switch (theme) {
    case CertificateThemeStyle::royalNavyGold:
      return QColor(BrandColors::midNavy);
    case CertificateThemeStyle::emeraldAcademic:
      return QColor(ThemeAccents::deepEmerald);
    case CertificateThemeStyle::crimsonHonor:
      return QColor(0x881337);
    case CertificateThemeStyle::inkSaverBw:
      return QColor(ThemeAccents::ink);
  }
  return defaultAccent();
}

QColor defaultAccent() { return QColor(ThemeAccents::navy); }
QColor aiViolet() { return QColor(ThemeAccents::violet); }
QColor rightGreen() { return QColor(ThemeAccents::emerald); }
QColor wrongRed() { return QColor(ThemeAccents::alertRed); }
QColor trapAmber() { return QColor(ThemeAccents::amber); }

QString themeLabel(RevisionSheetTheme theme) {
  switch (theme) {
    case RevisionSheetTheme::royalNavy:
      return QStringLiteral(u"الكحلي الأكاديمي");
    case RevisionSheetTheme::emeraldAcademy:
      return QStringLiteral(u"الأخضر التعليمي");
    case RevisionSheetTheme::purpleStudio:
      return QStringLiteral(u"البنفسجي الحديث");
    case RevisionSheetTheme::inkSaverBw:
      return QStringLiteral(u"أبيض وأسود للتصوير");
  }
  return {};
}

QString themeLabel(CertificateThemeStyle theme) {
  switch (theme) {
    case CertificateThemeStyle::royalNavyGold:
      return QStringLiteral(u"الكحلي والذهبي الملكي");
    case CertificateThemeStyle::emeraldAcademic:
      return QStringLiteral(u"الزمردي التعليمي");
    case CertificateThemeStyle::crimsonHonor:
      return QStringLiteral(u"العنابي الأكاديمي");
    case CertificateThemeStyle::inkSaverBw:
      return QStringLiteral(u"أبيض وأسود للتصوير");
  }
  return {};
}

QString buttonText(const QString &text) {
  QString out = text;
  return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace worksheet_look
