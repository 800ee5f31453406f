#include "free_exam/free_exam_backup.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace free_exam_backup {

QString fileName(const QString &projectName) {
  static const QRegularExpression others(QStringLiteral(u"[^A-Za-z0-9_\u0600-\u06FF]+"));
  QString name = projectName;
  name.replace(others, QStringLiteral("_"));
  return name + QStringLiteral("_exam.json");
}

QByteArray fileBytes(const FreeExamProject &project) { return json::dump(project.toJson(), 2); }

QString clipboardText(const FreeExamProject &project) { return json::dumpText(project.toJson()); }

FreeExamProject read(const QByteArray &bytes) {
  if (bytes.size() > maxFileBytes) throw FreeExamFormatError(QStringLiteral(u"الملف أكبر من أن يكون اختباراً محفوظاً"));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) throw FreeExamFormatError(QStringLiteral(u"الملف ليس نصاً بترميز UTF-8"));
  QString reason;
  const std::optional<Json> parsed = json::parse(text, &reason);
  if (!parsed) throw FreeExamFormatError(QStringLiteral(u"الملف ليس JSON صالحاً"));
  if (!parsed->is_object()) throw FreeExamFormatError(QStringLiteral(u"الملف لا يحوي كائن اختبار JSON"));
  // Another program's JSON object would read as an empty exam of defaults: a backup says what it is.
  const bool looksLikeExam = parsed->contains("blocks") || parsed->contains("schemaVersion") ||
                             parsed->contains("projectName") || parsed->contains("examTitle");
  if (!looksLikeExam) throw FreeExamFormatError(QStringLiteral(u"الملف لا يحوي اختباراً من محرر الاختبار الحر"));
  return FreeExamProject::fromJson(*parsed);
}

FreeExamProject readFile(const QString &path) {
  QFile file(path);
  if (QFileInfo(path).size() > maxFileBytes) throw FreeExamFormatError(QStringLiteral(u"الملف أكبر من أن يكون اختباراً محفوظاً"));
  if (!file.open(QIODevice::ReadOnly)) throw FreeExamFormatError(QStringLiteral(u"تعذر فتح الملف"));
  return read(file.read(maxFileBytes + 1));
}

}  // namespace free_exam_backup
