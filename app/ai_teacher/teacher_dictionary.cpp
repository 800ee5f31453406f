#include "ai_teacher/teacher_dictionary.h"

#include <QUrlQuery>

#include "ai_teacher/bank_vocabulary_dictionary.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace {

std::shared_ptr<TeacherDictionary> &installedDictionary() {
  static std::shared_ptr<TeacherDictionary> dictionary;
  return dictionary;
}

TeacherDictionary &dictionary() {
  std::shared_ptr<TeacherDictionary> &slot = installedDictionary();
  if (!slot) slot = std::make_shared<BankVocabularyDictionary>();
  return *slot;
}

}  // namespace

bool DictionaryService::isArabicQuery(const QString &text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
  return false;
}

QCoro::Task<> DictionaryService::init() {
  std::shared_ptr<TeacherDictionary> keep = installedDictionary();
  if (!keep) {
    dictionary();
    keep = installedDictionary();
  }
  co_await keep->init();
}

QCoro::Task<QList<DictionaryEntry>> DictionaryService::search(QString query) {
  dictionary();
  std::shared_ptr<TeacherDictionary> keep = installedDictionary();
  co_return co_await keep->search(std::move(query));
}

QList<DictionaryEntry> DictionaryService::searchOfflineInstant(const QString &query) {
  return dictionary().searchOfflineInstant(query);
}

QCoro::Task<std::optional<QString>> DictionaryService::translateTextPublic(QString text, QString from, QString to) {
  dictionary();
  std::shared_ptr<TeacherDictionary> keep = installedDictionary();
  co_return co_await keep->translateTextPublic(std::move(text), std::move(from), std::move(to));
}

void DictionaryService::install(std::shared_ptr<TeacherDictionary> replacement) {
  installedDictionary() = std::move(replacement);
}

void DictionaryService::resetForTesting() { installedDictionary().reset(); }

QCoro::Task<std::optional<QString>> translateThroughPublicEndpoint(QString text, QString from, QString to) {
  const QString trimmed = text.trimmed();
  QUrl url(Config::value(QStringLiteral("endpoints.translation")));
  if (trimmed.isEmpty() || !url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
    co_return std::nullopt;
  url.setPath(url.path().section('/', 0, -2) + QStringLiteral("/translate_a/single"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("client"), QStringLiteral("gtx"));
  query.addQueryItem(QStringLiteral("sl"), from);
  query.addQueryItem(QStringLiteral("tl"), to);
  query.addQueryItem(QStringLiteral("dt"), QStringLiteral("t"));
  query.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
  url.setQuery(query);
  HttpRequestOptions options;
  options.timeoutMs = Clock::scaled(4000);
  options.maxBytes = 512 * 1024;
  const HttpResponse response = co_await HttpClient::get(url, options);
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
