/*
 * Builds both share texts by plain concatenation, so a title holding "%1" goes through unchanged.
 */
#include "library_screens/library_share_texts.h"

#include <QUrl>

#include "services/app_identity.h"

namespace library_share {

QString fileText(const Post &post) {
  // A post without a grade gets the general label, so the grade line is never left blank.
  const QString grade = post.grade ? post.grade->title : QStringLiteral(u"عام لجميع المراحل");
  // The id goes into the app's link as one component: an id with "&" or "#" stays whole.
  const QString appLink = QStringLiteral("vespra://open?id=") + QString::fromLatin1(QUrl::toPercentEncoding(post.id));
  const QString text = QStringLiteral(u"حمّل الآن من تطبيق «Tarnavelo»:\n") + post.title + QStringLiteral(u"\nإعداد: ") +
                       post.author + QStringLiteral(u"\nالمرحلة: ") + grade + QStringLiteral(" (") + post.term +
                       QStringLiteral(")") + QStringLiteral(u"\n\nرابط فتح المذكرة مباشرة داخل التطبيق أو المتصفح:\n") +
                       post.articleUrl + QStringLiteral(u"\nرابط سريع للتطبيق: ") + appLink +
                       QStringLiteral(u"\n\nحمّل تطبيق Tarnavelo المجاني من Google Play:\n") +
                       app_identity::storePageUrl().toString();
  // Only the two ends are trimmed: an empty author or term still leaves its label or brackets in
  // the middle.
  return text.trimmed();
}

QString downloadText(const DownloadItem &item) { return item.title + QLatin1Char('\n') + item.articleUrl; }

}  // namespace library_share
