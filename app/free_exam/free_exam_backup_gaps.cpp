/*
 * Compares a backup's raw JSON with the keys this build writes and the names it knows, and puts
 * each difference into an Arabic line. find only reads the object; besides the lines it gathers
 * the positions of blocks whose type is unknown. withoutBlocksLeftOut then removes those
 * positions, so it must be given the same object, with its block list unchanged since find.
 */
#include "free_exam/free_exam_backup_gaps.h"

#include <QSet>

#include "free_exam/free_exam_project.h"
#include "free_exam/free_exam_types.h"
#include "platform/core/text_limits.h"

namespace free_exam_backup_gaps {

namespace {

// The keys this build writes, taken from what it writes so that the two never drift apart.
QSet<QString> keysOf(const Json &written) {
  QSet<QString> keys;
  for (auto it = written.begin(); it != written.end(); ++it) keys.insert(QString::fromStdString(it.key()));
  return keys;
}

// Built once, at the first call, from a project written out. The optional logo is given a value so
// that its key is in the set even if toJson leaves out an unset one. A new optional field of that
// kind must be set here too, or this build's own files would be reported as holding an unknown
// key; the same goes for the block's picture below.
const QSet<QString> &projectKeys() {
  static const QSet<QString> keys = [] {
    FreeExamProject project;
    project.logoBase64 = QString();
    return keysOf(project.toJson());
  }();
  return keys;
}

const QSet<QString> &blockKeys() {
  static const QSet<QString> keys = [] {
    FreeExamBlock block;
    block.imageBase64 = QString();
    return keysOf(block.toJson());
  }();
  return keys;
}

const QSet<QString> &itemKeys() {
  static const QSet<QString> keys = keysOf(FreeExamSubItem{}.toJson());
  return keys;
}

// A name from the file, shown whole when short, never able to turn the sentence around it.
QString shown(const QString &name) { return QStringLiteral(u"«%1»").arg(text_limits::excerpt(name, 40, 1)); }

// A string is shown without its JSON quotes and any other value as JSON, so a type of 7 reads «7».
QString shownValue(const Json &value) {
  return shown(value.is_string() ? QString::fromStdString(value.get<std::string>())
                                 : QString::fromStdString(value.dump()));
}

QStringList unknownKeys(const Json &object, const QSet<QString> &known) {
  QStringList names;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (!known.contains(QString::fromStdString(it.key()))) names << shown(QString::fromStdString(it.key()));
  return names;
}

// Takes names already quoted by unknownKeys and adds one line for them all, in the singular or
// plural; no keys add no line.
void noteKeys(QStringList &notRead, const QStringList &keys, const QString &where) {
  if (keys.isEmpty()) return;
  notRead << (keys.size() == 1 ? QStringLiteral(u"الحقل %1 %2").arg(keys.first(), where)
                               : QStringLiteral(u"الحقول %1 %2").arg(keys.join(QStringLiteral(u"، ")), where));
}

// A missing or null value is no gap, while a value that is not a string is one, like an unknown
// name. Only a line is added; the value itself stays in the object.
template <typename Enum>
void noteName(QStringList &notRead, const Json &object, const char *key, const QString &what,
              std::optional<Enum> (*fromName)(const QString &)) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  if (!it->is_string() || !fromName(QString::fromStdString(it->get<std::string>())))
    notRead << QStringLiteral(u"%1 %2 لا يعرفه هذا الإصدار").arg(what, shownValue(*it));
}

// The index is the position in the file's array, from 0, while the message counts from 1: an
// unknown type at index 2 is named as block 3 and leaves out position 2.
void findInBlock(const Json &block, qsizetype index, Gaps &gaps) {
  const QString name = QStringLiteral(u"البلوك %1").arg(index + 1);
  if (const auto type = block.find("type"); type != block.end() && !type->is_null()) {
    if (!type->is_string() || !FreeQuestionTypeX::fromName(QString::fromStdString(type->get<std::string>()))) {
      gaps.notRead << QStringLiteral(u"%1 من نوع %2 لا يعرفه هذا الإصدار").arg(name, shownValue(*type));
      gaps.blocksLeftOut << index;
      // A block left out gets this one line; its keys and items are not looked at.
      return;
    }
  }
  noteKeys(gaps.notRead, unknownKeys(block, blockKeys()), QStringLiteral(u"في ") + name);
  const auto items = block.find("items");
  if (items == block.end() || !items->is_array()) return;
  QStringList keys;
  int others = 0;
  for (const Json &item : *items) {
    if (!item.is_object()) {
      ++others;
      continue;
    }
    // The same unknown key in twenty items is named once for the block, not twenty times.
    for (const QString &key : unknownKeys(item, itemKeys()))
      if (!keys.contains(key)) keys << key;
  }
  noteKeys(gaps.notRead, keys, QStringLiteral(u"في فقرات ") + name);
  if (others > 0) gaps.notRead << QStringLiteral(u"%1 من فقرات %2 ليست فقرات يقرؤها هذا الإصدار").arg(others).arg(name);
}

}  // namespace

Gaps find(const Json &object) {
  Gaps gaps;
  if (!object.is_object()) return gaps;
  if (const auto version = object.find("schemaVersion"); version != object.end() && !version->is_null()) {
    // A version that is not a number counts as newer too. The comparison is in double, so a
    // fraction above the known version is not cut down to it.
    if (!version->is_number() || version->get<double>() > FreeExamProject::schemaVersion) {
      gaps.newerVersion = true;
      gaps.notRead << QStringLiteral(u"الملف محفوظ بصيغة أحدث (%1) من التي يقرؤها هذا الإصدار (%2)")
                          .arg(shownValue(*version))
                          .arg(FreeExamProject::schemaVersion);
    }
  }
  noteKeys(gaps.notRead, unknownKeys(object, projectKeys()), QStringLiteral(u"في بيانات الاختبار"));
  noteName<FreeExamColorTheme>(gaps.notRead, object, "colorTheme", QStringLiteral(u"نمط الألوان"),
                               &FreeExamColorThemeX::fromName);
  noteName<FreeExamFontStyle>(gaps.notRead, object, "fontStyle", QStringLiteral(u"نوع الخط"),
                              &FreeExamFontStyleX::fromName);
  const auto blocks = object.find("blocks");
  if (blocks == object.end() || !blocks->is_array()) return gaps;
  int others = 0;
  // The index also steps over elements that are not objects, so it stays the true position in the
  // array that withoutBlocksLeftOut erases by.
  for (qsizetype i = 0; i < static_cast<qsizetype>(blocks->size()); ++i) {
    const Json &block = (*blocks)[static_cast<size_t>(i)];
    if (block.is_object())
      findInBlock(block, i, gaps);
    else
      ++others;
  }
  if (others > 0)
    gaps.notRead << QStringLiteral(u"%1 من عناصر قائمة البلوكات ليست بلوكات يقرؤها هذا الإصدار").arg(others);
  return gaps;
}

// Works on its own copy, taken by value. Positions exist only when find saw a "blocks" array, so
// past the first line the key is there.
Json withoutBlocksLeftOut(Json object, const Gaps &gaps) {
  if (gaps.blocksLeftOut.isEmpty()) return object;
  Json &blocks = object["blocks"];
  // From the last position to the first, as erasing moves the later ones down: with 1 and 3 to
  // leave out, erasing 1 first would put the block meant by 3 at 2.
  for (auto it = gaps.blocksLeftOut.crbegin(); it != gaps.blocksLeftOut.crend(); ++it)
    blocks.erase(static_cast<size_t>(*it));
  return object;
}

}  // namespace free_exam_backup_gaps
