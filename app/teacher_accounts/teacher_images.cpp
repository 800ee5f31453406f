/*
 * Turns stored cover and picture values into something that can be drawn, and picked file names
 * into names fit for the store. A cover value is matched against the preset ids, while an inline
 * value is cut at a comma and decoded. For uploads, storedFileName and storedNamePattern share the
 * same length limit and extensionOf, so a change to the naming must keep both in step.
 */
#include "teacher_accounts/teacher_images.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace teacher_images {

// Built on the first call and kept for the whole run, so the references handed out by presetFor
// stay valid.
const QList<CoverPreset> &coverPresets() {
  static const QList<CoverPreset> presets = {
      {QStringLiteral("preset:0"),
       QStringLiteral(u"أزرق ملكي أكاديمي"),
       {QColor(0x071B36), QColor(0x0B2C59), QColor(0x1E3A8A)}},
      {QStringLiteral("preset:1"),
       QStringLiteral(u"المكتبة والكتب الكلاسيكية"),
       {QColor(0x1C1917), QColor(0x44403C), QColor(0x78350F)}},
      {QStringLiteral("preset:2"),
       QStringLiteral(u"الوسام الذهبي للتفوق"),
       {QColor(0x78350F), QColor(0xB45309), QColor(0xD97706)}},
      {QStringLiteral("preset:3"),
       QStringLiteral(u"الفصل الدراسي الأخضر"),
       {QColor(0x064E3B), QColor(0x047857), QColor(0x059669)}},
      {QStringLiteral("preset:4"),
       QStringLiteral(u"الإبداع البنفسجي الحديث"),
       {QColor(0x4C1D95), QColor(0x6D28D9), QColor(0x7C3AED)}},
      {QStringLiteral("preset:5"),
       QStringLiteral(u"الماسي الليلي الفاخر"),
       {QColor(0x0F172A), QColor(0x1E293B), QColor(0x334155)}},
  };
  return presets;
}

const CoverPreset &presetFor(const QString &coverValue) {
  for (const CoverPreset &preset : coverPresets()) {
    if (preset.id == coverValue) return preset;
  }
  // Relies on the list not being empty; a picture URL or an unknown id such as "preset:9" ends
  // here.
  return coverPresets().first();
}

bool isInline(const QString &value) { return value.startsWith(QStringLiteral("data:image")); }

QByteArray inlineBytes(const QString &value, bool afterLastComma) {
  const qsizetype comma = afterLastComma ? value.lastIndexOf(QLatin1Char(',')) : value.indexOf(QLatin1Char(','));
  // A value without a comma is decoded whole, as bare Base64.
  const QString text = comma < 0 ? value : value.mid(comma + 1);
  // One invalid character empties the whole result, so a caller does not receive half a picture.
  const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

QString extensionOf(const QString &contentType) {
  static const QHash<QString, QString> endings{{QStringLiteral("application/pdf"), QStringLiteral(".pdf")},
                                               {QStringLiteral("image/jpeg"), QStringLiteral(".jpg")},
                                               {QStringLiteral("image/png"), QStringLiteral(".png")},
                                               {QStringLiteral("image/gif"), QStringLiteral(".gif")},
                                               {QStringLiteral("image/webp"), QStringLiteral(".webp")}};
  return endings.value(contentType.trimmed().toLower());
}

QString storedFileName(const QString &fileName, const QString &contentType) {
  static const QRegularExpression unsafe(QStringLiteral("[^a-zA-Z0-9._-]"));
  // Only the last ending is dropped: "my.photo.png" gives "my.photo", and ".png" gives nothing,
  // hence "file".
  QString base = QFileInfo(fileName).completeBaseName();
  if (base.isEmpty()) base = QStringLiteral("file");
  base.replace(unsafe, QStringLiteral("_"));
  // The cut comes before the ending is added, so a long name cannot lose its ending.
  return base.left(kStoredNameMaxChars) + extensionOf(contentType);
}

QString storedNamePattern(const QString &contentType, const QString &prefix) {
  // The ending is escaped because its dot would otherwise match any character; the prefix is not,
  // being an expression itself.
  return prefix + QStringLiteral("[a-zA-Z0-9._-]{1,%1}").arg(kStoredNameMaxChars) +
         QRegularExpression::escape(extensionOf(contentType));
}

}  // namespace teacher_images
