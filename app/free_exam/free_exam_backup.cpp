/*
 * Writes a project as JSON and reads one back, refusing input it cannot accept by throwing
 * FreeExamFormatError. Reading runs from the cheapest check to the dearest: byte size, UTF-8, JSON
 * syntax, the shape of the object, the block count, then the gaps, the project itself and its
 * bounds. The caller gets a whole Reading or an exception, so there is no half-read project to
 * clean up. A damaged picture does not stop a read; it is looked for separately, on the finished
 * project.
 */
#include "free_exam/free_exam_backup.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>

#include "free_exam/free_exam_backup_gaps.h"
#include "platform/core/arabic_count.h"
#include "platform/core/image_codec.h"

namespace free_exam_backup {

namespace {

// Does not return, so the checks below need no else or return after it. Both texts go in through
// one arg call, so a "%2" inside the first is not taken for a placeholder.
[[noreturn]] void tooLarge(const QString &what, const QString &limit) {
  throw FreeExamFormatError(QStringLiteral(u"%1 أكبر من الحد الذي يقبله المحرر (%2)").arg(what, limit));
}

QString blockName(qsizetype index) { return QStringLiteral(u"البلوك %1").arg(index + 1); }

// The length counts UTF-16 units, and a text of exactly the limit passes.
void checkLine(const QString &text, const QString &what) {
  if (text.size() > maxLineLength) tooLarge(what, QStringLiteral(u"%1 حرفاً").arg(maxLineLength));
}

void checkText(const QString &text, const QString &what) {
  if (text.size() > maxTextLength) tooLarge(what, QStringLiteral(u"%1 حرف").arg(maxTextLength));
}

// Strict decoding: one character outside the Base64 alphabet gives nullopt instead of being
// skipped, so damaged data is not taken for a picture.
std::optional<QByteArray> pictureBytes(const QString &base64) {
  const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return decoded.decoded;
}

// The length is judged before decoding, so an oversized text is never decoded. The 3 spare bytes
// allow for padding: a picture of exactly 2097152 bytes takes 2796204 characters, which count as
// 2097153 bytes and pass.
void checkPicture(const std::optional<QString> &base64, const QString &what) {
  if (!base64 || base64->isEmpty()) return;
  // Base64 takes four characters for three bytes.
  if (base64->size() / 4 * 3 > maxPictureBytes + 3)
    tooLarge(what, QStringLiteral(u"%1 ميجابايت").arg(maxPictureBytes / (1024 * 1024)));
  const std::optional<QByteArray> bytes = pictureBytes(*base64);
  if (!bytes) return;  // no picture to decode: said after the import
  const QSize size = ImageCodec::headerSize(*bytes);
  // A small file can declare a huge picture, so the sides are limited as well as the bytes. An
  // invalid size passes here, since it tells nothing about the sides.
  if (size.isValid() && std::max(size.width(), size.height()) > maxPictureSide)
    tooLarge(what + QStringLiteral(u" (%1 × %2 بكسل)").arg(size.width()).arg(size.height()),
             QStringLiteral(u"%1 بكسل للضلع الأطول").arg(maxPictureSide));
}

void checkBounds(const FreeExamProject &p) {
  checkLine(p.projectName, QStringLiteral(u"اسم المشروع"));
  for (const QString *line : {&p.teacherName, &p.schoolOrCenterName, &p.teacherPhone, &p.examTitle, &p.gradeTitle,
                              &p.unitTitle, &p.termTitle, &p.timeAllowed, &p.modelLetter})
    checkLine(*line, QStringLiteral(u"أحد نصوص الترويسة"));
  checkText(p.footerMessage, QStringLiteral(u"رسالة التذييل"));
  checkPicture(p.logoBase64, QStringLiteral(u"الشعار"));
  for (qsizetype i = 0; i < p.blocks.size(); ++i) {
    const FreeExamBlock &b = p.blocks.at(i);
    const QString name = blockName(i);
    checkLine(b.title, QStringLiteral(u"عنوان ") + name);
    // The count is checked before the texts of the items are walked, as with the word lists and
    // options below.
    if (b.items.size() > maxItemsPerBlock)
      tooLarge(QStringLiteral(u"عدد فقرات %1 (%2)").arg(name).arg(b.items.size()), QString::number(maxItemsPerBlock));
    const QString inBlock = QStringLiteral(u"نص في ") + name;
    for (const QString *text : {&b.instructionAr, &b.bodyText, &b.modelAnswerNote}) checkText(*text, inBlock);
    for (const QStringList *list : {&b.wordBank, &b.matchRightItems}) {
      if (list->size() > maxItemsPerBlock)
        tooLarge(QStringLiteral(u"عدد كلمات %1 (%2)").arg(name).arg(list->size()), QString::number(maxItemsPerBlock));
      for (const QString &text : *list) checkText(text, inBlock);
    }
    for (const FreeExamSubItem &item : b.items) {
      for (const QString *text : {&item.prompt, &item.correctAnswer, &item.bracketWord}) checkText(*text, inBlock);
      if (item.options.size() > maxItemsPerBlock)
        tooLarge(QStringLiteral(u"عدد اختيارات في %1 (%2)").arg(name).arg(item.options.size()),
                 QString::number(maxItemsPerBlock));
      for (const QString &option : item.options) checkText(option, inBlock);
    }
    checkPicture(b.imageBase64, QStringLiteral(u"صورة ") + name);
  }
}

// A missing or empty picture counts as showable, so it is not named as damaged.
bool canBeShown(const std::optional<QString> &base64) {
  if (!base64 || base64->isEmpty()) return true;
  const std::optional<QByteArray> bytes = pictureBytes(*base64);
  if (!bytes || bytes->isEmpty()) return false;
  // The reader keeps a pointer to the buffer, so the buffer is declared first and outlives it. The
  // data is set before open because QBuffer ignores setData while it is open.
  QBuffer buffer;
  buffer.setData(*bytes);
  buffer.open(QIODevice::ReadOnly);
  // Decoded whole, once, at the import: a header can be whole while the picture is not.
  QImageReader reader(&buffer);
  return !reader.read().isNull();
}

}  // namespace

QStringList picturesThatCannotBeShown(const FreeExamProject &project) {
  QStringList names;
  if (!canBeShown(project.logoBase64)) names << QStringLiteral(u"الشعار");
  for (qsizetype i = 0; i < project.blocks.size(); ++i)
    if (!canBeShown(project.blocks.at(i).imageBase64)) names << QStringLiteral(u"صورة ") + blockName(i);
  return names;
}

// "Unit 3: Cells" gives "Unit_3_Cells_exam.json", and an empty name gives "_exam.json". The range
// covers U+0600 to U+06FF whole, so Arabic digits and commas stay too.
QString fileName(const QString &projectName) {
  static const QRegularExpression others(QStringLiteral(u"[^A-Za-z0-9_\u0600-\u06FF]+"));
  QString name = projectName;
  name.replace(others, QStringLiteral("_"));
  return name + QStringLiteral("_exam.json");
}

QByteArray fileBytes(const FreeExamProject &project) { return json::dump(project.toJson(), 2); }

QString clipboardText(const FreeExamProject &project) { return json::dumpText(project.toJson()); }

Reading read(const QByteArray &bytes) {
  if (bytes.size() > maxFileBytes) throw FreeExamFormatError(QStringLiteral(u"الملف أكبر من أن يكون اختباراً محفوظاً"));
  // Stateless makes a character cut off at the end of the bytes an error instead of a state kept
  // for a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  // The decoding happens when its result becomes a QString, so the error can only be asked for
  // after that line.
  if (utf8.hasError()) throw FreeExamFormatError(QStringLiteral(u"الملف ليس نصاً بترميز UTF-8"));
  QString reason;
  const std::optional<Json> parsed = json::parse(text, &reason);
  if (!parsed) throw FreeExamFormatError(QStringLiteral(u"الملف ليس JSON صالحاً"));
  if (!parsed->is_object()) throw FreeExamFormatError(QStringLiteral(u"الملف لا يحوي كائن اختبار JSON"));
  // Another program's JSON object would read as an empty exam of defaults: a backup says what it is.
  const bool looksLikeExam = parsed->contains("blocks") || parsed->contains("schemaVersion") ||
                             parsed->contains("projectName") || parsed->contains("examTitle");
  if (!looksLikeExam) throw FreeExamFormatError(QStringLiteral(u"الملف لا يحوي اختباراً من محرر الاختبار الحر"));
  // Counted before the blocks are read, so a runaway list costs no more than its parse.
  if (const auto blocks = parsed->find("blocks");
      blocks != parsed->end() && blocks->is_array() && blocks->size() > maxBlocks)
    tooLarge(QStringLiteral(u"عدد البلوكات في الملف (%1)").arg(blocks->size()),
             arabicCount(maxBlocks, arabic_nouns::block));
  // The gaps are found on the raw JSON, since names and keys this build does not know are gone
  // once it is a project. The positions they hold fit this same object, so the blocks are taken
  // out of it before fromJson.
  const free_exam_backup_gaps::Gaps gaps = free_exam_backup_gaps::find(*parsed);
  FreeExamProject project = FreeExamProject::fromJson(free_exam_backup_gaps::withoutBlocksLeftOut(*parsed, gaps));
  checkBounds(project);
  return {std::move(project), gaps.notRead, gaps.newerVersion};
}

Reading readFile(const QString &path) {
  QFile file(path);
  // A missing file has size 0 here, passes, and is refused by open below.
  if (QFileInfo(path).size() > maxFileBytes)
    throw FreeExamFormatError(QStringLiteral(u"الملف أكبر من أن يكون اختباراً محفوظاً"));
  if (!file.open(QIODevice::ReadOnly)) throw FreeExamFormatError(QStringLiteral(u"تعذر فتح الملف"));
  // Asks for one byte more than the limit: if the file has grown since its size was taken, read()
  // gets 33554433 bytes and refuses them, instead of parsing a file cut short.
  return read(file.read(maxFileBytes + 1));
}

}  // namespace free_exam_backup
