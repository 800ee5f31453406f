#include "platform/ui/qt_translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/ui/ui_log.h"

namespace qt_translations {

bool installArabic(QApplication &app) {
  static QTranslator *installed = nullptr;
  if (installed) return true;
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QLocale arabic(QLocale::Arabic);
  auto *translator = new QTranslator(&app);
  // "qt" names the catalogue that pulls in the base, multimedia and the other modules' parts.
  if (!translator->load(arabic, QStringLiteral("qt"), QStringLiteral("_"), folder) &&
      !translator->load(arabic, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    delete translator;
    qCWarning(lcPlatformUi).noquote() << "QtTranslations.load error:"
                                      << QStringLiteral("no Arabic catalogue in ") + folder;
    return false;
  }
  QApplication::installTranslator(translator);
  installed = translator;
  return true;
}

}  // namespace qt_translations
