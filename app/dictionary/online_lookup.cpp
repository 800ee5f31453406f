#include "dictionary/online_lookup.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include "dictionary/dictionary_text.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/http_client.h"
#include "platform/core/json.h"
#include "dictionary/dictionary_log.h"

namespace {

constexpr int kOnlineLookupTimeoutMs = 4000;

// The configured host with the given path appended, or an empty URL when the setting is unset
// or is not an http(s) address.
QUrl onlineLookupEndpoint(const char *setting, const QString &path) {
  QUrl url(Config::value(QString::fromLatin1(setting)));
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
    return {};
  QString base = url.path();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  url.setPath(base + path);
  return url;
}

HttpRequestOptions onlineLookupOptions() {
  HttpRequestOptions options;
  options.timeoutMs = Clock::scaled(kOnlineLookupTimeoutMs);
  options.maxBytes = 1024 * 1024;
  return options;
}

QString onlineLookupText(const Json &object, const char *key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? json::toQ(it->get<std::string>()) : QString();
}

void onlineLookupAppendTexts(QStringList &out, const Json &object, const char *key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return;
  for (const Json &v : *it)
    if (v.is_string()) out << json::toQ(v.get<std::string>());
}

QStringList onlineLookupFirstFive(const QStringList &items) {
  QStringList out;
  for (const QString &s : items)
    if (!out.contains(s) && out.size() < 5) out << s;
  return out;
}

}  // namespace

// Named (not anonymous) because a coroutine frame holds it.
namespace online_lookup_detail {
struct DictionaryApiReading {
  std::optional<QString> phonetic;
  QString kind;
  QStringList synonyms;
  QStringList antonyms;
  QString definition;
  QString example;
};
}  // namespace online_lookup_detail

namespace {

using online_lookup_detail::DictionaryApiReading;

// Reads what it can; what was read before an unexpected shape stays.
void onlineLookupReadAnswer(const Json &body, DictionaryApiReading &r) {
  if (!body.is_array() || body.empty() || !body[0].is_object()) return;
  const Json &word = body[0];
  const auto ph = word.find("phonetic");
  if (ph != word.end() && ph->is_string()) r.phonetic = json::toQ(ph->get<std::string>());
  if (!r.phonetic || r.phonetic->isEmpty()) {
    const auto list = word.find("phonetics");
    if (list != word.end() && list->is_array())
      for (const Json &p : *list)
        if (p.is_object() && !onlineLookupText(p, "text").isEmpty()) {
          r.phonetic = onlineLookupText(p, "text");
          break;
        }
  }
  const auto meanings = word.find("meanings");
  if (meanings == word.end() || !meanings->is_array() || meanings->empty() || !(*meanings)[0].is_object()) return;
  const Json &meaning = (*meanings)[0];
  r.kind = dictionary_text::mapPartOfSpeech(onlineLookupText(meaning, "partOfSpeech"));
  onlineLookupAppendTexts(r.synonyms, meaning, "synonyms");
  onlineLookupAppendTexts(r.antonyms, meaning, "antonyms");
  const auto defs = meaning.find("definitions");
  if (defs == meaning.end() || !defs->is_array() || defs->empty() || !(*defs)[0].is_object()) return;
  const Json &def = (*defs)[0];
  r.definition = onlineLookupText(def, "definition");
  r.example = onlineLookupText(def, "example");
  onlineLookupAppendTexts(r.synonyms, def, "synonyms");
  onlineLookupAppendTexts(r.antonyms, def, "antonyms");
}

QCoro::Task<> onlineLookupAskDictionary(QString word, DictionaryApiReading &reading) {
  const QUrl url = onlineLookupEndpoint("endpoints.dictionary", QStringLiteral("/api/v2/entries/en/") + word);
  if (url.isEmpty()) co_return;
  const HttpResponse response = co_await HttpClient::get(url, onlineLookupOptions());
  if (response.status != 200) {
    if (!response.error.isEmpty())
      qCWarning(lcDictionary).noquote() << QStringLiteral("Dictionary API lookup notice: ") + response.error;
    co_return;
  }
  const std::optional<Json> body = response.json();
  if (!body) {
    qCWarning(lcDictionary).noquote() << QStringLiteral("Dictionary API lookup notice: the answer is not JSON");
    co_return;
  }
  onlineLookupReadAnswer(*body, reading);
}

int onlineLookupWordCount(const QString &text) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  return int(text.split(space, Qt::SkipEmptyParts).size());
}

}  // namespace

bool online_lookup::dictionaryConfigured() { return !onlineLookupEndpoint("endpoints.dictionary", {}).isEmpty(); }

bool online_lookup::translationConfigured() { return !onlineLookupEndpoint("endpoints.translation", {}).isEmpty(); }

QCoro::Task<std::optional<QString>> online_lookup::translateTextPublic(QString text, QString source, QString target) {
  const QString trimmed = text.trimmed();
  QUrl url = onlineLookupEndpoint("endpoints.translation", QStringLiteral("/translate_a/single"));
  if (trimmed.isEmpty() || url.isEmpty()) co_return std::nullopt;
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("client"), QStringLiteral("gtx"));
  query.addQueryItem(QStringLiteral("sl"), source);
  query.addQueryItem(QStringLiteral("tl"), target);
  query.addQueryItem(QStringLiteral("dt"), QStringLiteral("t"));
  query.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
  url.setQuery(query);
  const HttpResponse response = co_await HttpClient::get(url, onlineLookupOptions());
  if (response.status != 200) co_return std::nullopt;
  const std::optional<Json> body = response.json();
  if (!body || !body->is_array() || body->empty() || !(*body)[0].is_array()) co_return std::nullopt;
  QString joined;
  for (const Json &part : (*body)[0])
    if (part.is_array() && !part.empty() && part[0].is_string()) joined += json::toQ(part[0].get<std::string>());
  joined = joined.trimmed();
  if (joined.isEmpty()) co_return std::nullopt;
  co_return joined;
}

QCoro::Task<std::optional<DictionaryEntry>> online_lookup::fetchOnlineLookup(QString query, bool isArabic) {
  try {
    const QString t = query.trimmed();
    const QString en = QStringLiteral("en"), ar = QStringLiteral("ar");
    if (onlineLookupWordCount(t) >= 3) {
      const std::optional<QString> translated = co_await translateTextPublic(t, isArabic ? ar : en, isArabic ? en : ar);
      if (!translated || translated->isEmpty()) co_return std::nullopt;
      DictionaryEntry e;
      e.word = isArabic ? *translated : t;
      e.ar = isArabic ? t : *translated;
      e.type = QStringLiteral(u"ترجمة جملة / عبارة (Sentence)");
      e.exampleEn = e.word;
      e.exampleAr = e.ar;
      e.category = QStringLiteral(u"ترجمة فورية");
      co_return e;
    }
    QString english = t;
    if (isArabic) {
      const std::optional<QString> translated = co_await translateTextPublic(t, ar, en);
      if (!translated || translated->isEmpty()) co_return std::nullopt;
      english = *translated;
    }
    static const QRegularExpression notWordish(QStringLiteral("[^a-zA-Z\\s-]"));
    const QString w = QString(english).remove(notWordish).trimmed().toLower();
    if (w.isEmpty()) co_return std::nullopt;
    const bool phrase = w.contains(QLatin1Char(' '));
    DictionaryApiReading reading;
    if (!phrase) co_await onlineLookupAskDictionary(w, reading);
    std::optional<QString> meaning;
    if (isArabic)
      meaning = t;
    else
      meaning = co_await translateTextPublic(w, en, ar);
    QString exampleEn, exampleAr;
    if (!reading.example.isEmpty()) {
      exampleEn = reading.example;
      const std::optional<QString> translated = co_await translateTextPublic(reading.example, en, ar);
      exampleAr = translated.value_or(QString());
    } else if (!reading.definition.isEmpty()) {
      exampleEn = reading.definition;
      const std::optional<QString> translated = co_await translateTextPublic(reading.definition, en, ar);
      exampleAr = translated.value_or(QString());
    }
    if (!meaning || meaning->isEmpty()) co_return std::nullopt;
    DictionaryEntry e;
    e.word = w;
    e.ar = *meaning;
    e.type = !reading.kind.isEmpty() ? reading.kind
             : phrase                ? QStringLiteral(u"تعبير / مصطلح")
                                     : QStringLiteral(u"مفردة");
    if (reading.phonetic)
      e.phonetic = reading.phonetic->isNull() ? QStringLiteral("") : *reading.phonetic;
    else if (!phrase)
      e.phonetic = QLatin1Char('/') + w + QLatin1Char('/');
    if (!exampleEn.isEmpty()) e.exampleEn = exampleEn;
    if (!exampleAr.isEmpty()) e.exampleAr = exampleAr;
    e.synonyms = onlineLookupFirstFive(reading.synonyms);
    e.antonyms = onlineLookupFirstFive(reading.antonyms);
    e.category = QStringLiteral(u"قاموس شامل");
    co_return e;
  } catch (const std::exception &error) {
    qCWarning(lcDictionary).noquote() << QStringLiteral("Online lookup failed: ") + QString::fromUtf8(error.what());
    co_return std::nullopt;
  }
}
