#include "timetable/student_qr_identity.h"

#include <QStringList>
#include <QUrl>

#include "platform/pdf/shared_pdf_fonts.h"
#include "teacher_groups/student_portal_link.h"

namespace {

// As a URI component: letters, digits and - _ . ! ~ * ' ( ) stay, all else is escaped byte by
// byte in UTF-8.
QString uriComponent(const QString &text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

// The link with the slug; empty without a slug or a host.
QString slugLink(const QString &code, const std::optional<TeacherProfile> &profile) {
  const QString host = StudentQrIdentity::webHost();
  const QString slug = StudentQrIdentity::slugOf(profile);
  if (host.isEmpty() || slug.isEmpty()) return {};
  return host + QStringLiteral("/t/") + uriComponent(slug) + QStringLiteral("?sc=") + uriComponent(code);
}

}  // namespace

QString StudentQrIdentity::codeFor(const TeacherGroup &, int, const GroupStudent &student) {
  return student.fullStudentCode().trimmed();
}

QString StudentQrIdentity::webHost() { return student_portal_link::webBase(); }

QString StudentQrIdentity::webHostName() {
  QString host = webHost();
  const qsizetype scheme = host.indexOf(QStringLiteral("://"));
  if (scheme >= 0) host = host.mid(scheme + 3);
  return host;
}

QString StudentQrIdentity::slugOf(const std::optional<TeacherProfile> &profile) {
  return profile ? profile->appSlug.trimmed() : QString();
}

QString StudentQrIdentity::portalUrlFor(const QString &code, const std::optional<TeacherProfile> &profile) {
  const QString link = slugLink(code, profile);
  return link.isEmpty() ? webHost() : link;
}

QString StudentQrIdentity::qrPayloadFor(const QString &code, const TeacherGroup &group,
                                        const std::optional<TeacherProfile> &profile, const GroupStudent &student) {
  QString link = slugLink(code, profile);
  if (!link.isEmpty()) return link;
  return QStringLiteral("VESPRA_STUDENT|") + code + QLatin1Char('|') + SharedPdfFonts::clean(student.name) +
         QLatin1Char('|') + SharedPdfFonts::clean(group.name);
}

std::optional<QString> StudentQrIdentity::missingLinkNotice(const std::optional<TeacherProfile> &profile) {
  const QString consequence =
      QStringLiteral(u"، فرمز QR على الكروت يحمل كود الطالب واسمه دون رابط، ولا يفتح تطبيقك عند مسحه بالهاتف.");
  if (webHost().isEmpty()) return student_portal_link::missingWebHostReason() + consequence;
  if (slugOf(profile).isEmpty())
    return QStringLiteral(u"لم يُحفظ اسم رابط لتطبيقك الخاص بعد (استوديو المعلم ← تطبيقي الخاص)") + consequence;
  return std::nullopt;
}

QString StudentQrIdentity::buildWhatsAppCardMessage(const QString &code, const TeacherGroup &group,
                                                    const std::optional<TeacherProfile> &profile,
                                                    const GroupStudent &student, const QString &teacherName) {
  QStringList lines{QStringLiteral(u"بطاقة متابعة الطالب - منصة Tarnavelo"), QStringLiteral(u"المعلم: ") + teacherName,
                    QStringLiteral(u"الطالب/ة: ") + student.name, QStringLiteral(u"كود الطالب التعريفي: ") + code};
  QString groupLine = QStringLiteral(u"المجموعة: ") + group.name;
  if (!group.gradeLabel.isEmpty()) groupLine += QStringLiteral(" (") + group.gradeLabel + QLatin1Char(')');
  lines << groupLine;
  if (!group.scheduleLabel.isEmpty()) lines << QStringLiteral(u"المواعيد: ") + group.scheduleLabel;
  const QString link = slugLink(code, profile);
  if (!link.isEmpty()) lines << QStringLiteral(u"رابط الدخول والمتابعة: ") + link;
  lines << QStringLiteral(u"نرجو الاحتفاظ بالكود لاستخدامه في متابعة الحضور والتقييمات.");
  return lines.join(QLatin1Char('\n'));
}
