#include "dictionary/wordbook_item.h"

#include <stdexcept>

#include "platform/core/clock.h"
#include "platform/core/json.h"

namespace {

// Java-style 31-based hash over UTF-16 units: the same number for a word on every run.
qint32 wordbookStableHash(const QString &text) {
  quint32 h = 0;
  for (const QChar c : text) h = 31 * h + c.unicode();
  return qint32(h);
}

QString wordbookReadText(const Json &object, const char *key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::runtime_error(std::string("WordbookItem: \"") + key + "\" is not text");
  return json::toQ(it->get<std::string>());
}

Json wordbookOptional(const QString &text) { return text.isNull() ? Json(nullptr) : Json(json::toStd(text)); }

}  // namespace

WordbookItem WordbookItem::create(const QString &word, const QString &translation) {
  WordbookItem item;
  item.id = QString::number(Clock::nowMs()) + QLatin1Char('_') + QString::number(wordbookStableHash(word.trimmed()));
  item.word = word;
  item.translation = translation;
  item.addedAt = Clock::now();
  return item;
}

QString WordbookItem::wordKey(const QString &text) { return text.trimmed().toLower(); }

Json WordbookItem::toJson() const {
  Json out = Json::object();
  out["id"] = json::toStd(id);
  out["word"] = json::toStd(word);
  out["translation"] = json::toStd(translation);
  out["partOfSpeech"] = wordbookOptional(partOfSpeech);
  out["phonetic"] = wordbookOptional(phonetic);
  out["exampleEn"] = wordbookOptional(exampleEn);
  out["exampleAr"] = wordbookOptional(exampleAr);
  out["sourceDocument"] = wordbookOptional(sourceDocument);
  out["addedAt"] = json::toStd(Clock::isoLocal(addedAt));
  out["isMastered"] = isMastered;
  return out;
}

WordbookItem WordbookItem::fromJson(const Json &object) {
  if (!object.is_object()) throw std::runtime_error("WordbookItem: not an object");
  WordbookItem item;
  item.word = wordbookReadText(object, "word");
  const QString id = wordbookReadText(object, "id");
  item.id = !id.isNull() ? id : (item.word.isNull() ? QStringLiteral("") : item.word);
  if (item.word.isNull()) item.word = QStringLiteral("");
  item.translation = wordbookReadText(object, "translation");
  if (item.translation.isNull()) item.translation = QStringLiteral("");
  item.partOfSpeech = wordbookReadText(object, "partOfSpeech");
  item.phonetic = wordbookReadText(object, "phonetic");
  item.exampleEn = wordbookReadText(object, "exampleEn");
  item.exampleAr = wordbookReadText(object, "exampleAr");
  item.sourceDocument = wordbookReadText(object, "sourceDocument");
  const QString added = wordbookReadText(object, "addedAt");
  const QDateTime parsed = added.isNull() ? QDateTime() : QDateTime::fromString(added, Qt::ISODateWithMs);
  item.addedAt = parsed.isValid() ? parsed : Clock::now();
  const auto mastered = object.find("isMastered");
  if (mastered != object.end() && !mastered->is_null()) {
    if (!mastered->is_boolean()) throw std::runtime_error("WordbookItem: \"isMastered\" is not a boolean");
    item.isMastered = mastered->get<bool>();
  }
  return item;
}
