#include "library/post.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <stdexcept>

#include "library/author_names.h"
#include "library/library_hosts.h"
#include "library/smart_classifier.h"
#include "platform/clock.h"

namespace {

// A text key: the text, nullopt when missing or null; any other value is a fault of the entry.
std::optional<QString> textOf(const Json &o, const char *key) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not text");
  return json::toQ(it->get<std::string>());
}

QStringList labelsOf(const Json &o) {
  auto it = o.find("labels");
  if (it == o.end() || it->is_null()) return {};
  if (!it->is_array()) throw std::runtime_error("\"labels\" is not a list");
  QStringList labels;
  for (const Json &label : *it) {
    if (!label.is_string()) throw std::runtime_error("a label is not text");
    labels << json::toQ(label.get<std::string>());
  }
  return labels;
}

QString rewrittenGradeId(QString id) {
  if (id.size() == 2 && id.startsWith(QLatin1Char('g'))) return QStringLiteral("p") + id.mid(1);
  if (id == QLatin1String("prep1") || id == QLatin1String("prep2") || id == QLatin1String("prep3"))
    return QStringLiteral("m") + id.right(1);
  if (id == QLatin1String("sec1") || id == QLatin1String("sec2") || id == QLatin1String("sec3"))
    return QStringLiteral("s") + id.right(1);
  if (id == QLatin1String("prep_general")) return QStringLiteral("m1");
  if (id == QLatin1String("primary_general")) return QStringLiteral("p1");
  if (id == QLatin1String("secondary_general")) return QStringLiteral("s1");
  return id;
}

QString resolveCoverImage(const QList<std::optional<QString>> &candidates, const QList<std::optional<QString>> &links) {
  for (const auto &c : candidates) {
    const QString t = c.value_or(QString()).trimmed();
    if (!t.isEmpty()) return t;
  }
  const QString driveHost = LibraryHosts::driveFileHost();
  for (const auto &l : links) {
    const QString t = l.value_or(QString()).trimmed();
    if (t.isEmpty() || !t.contains(driveHost)) continue;
    const QString id = driveFileId(t).value_or(QString());
    if (!id.isEmpty()) return QStringLiteral("https://") + LibraryHosts::driveImageHost() + QStringLiteral("/d/") + id + QStringLiteral("=s800");
  }
  return {};
}

std::optional<QDateTime> publishedOf(const Json &o) {
  for (const char *key : {"published", "publishedDate", "pubDate", "date"}) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) continue;
    const QString text = json::asText(*it);
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
    if (when.isValid()) return when;
    return std::nullopt;
  }
  return std::nullopt;
}

QString normalizedTerm(const std::optional<QString> &raw, const QString &classificationText) {
  const QString t = raw.value_or(QString());
  QString result = QStringLiteral(u"الكل");
  if (!t.isEmpty() && t != u"الكل" && t != u"كل الترمات") {
    const QString n = SmartClassifier::normalize(t);
    if (n.contains(u"اول") || n.contains(QLatin1Char('1'))) {
      result = QStringLiteral(u"الترم الأول");
    } else if (n.contains(u"ثان") || n.contains(u"تان") || n.contains(QLatin1Char('2'))) {
      result = QStringLiteral(u"الترم الثاني");
    } else {
      result = t;
    }
  }
  if (result == u"الكل") {
    const QString guessed = SmartClassifier::term(classificationText);
    if (guessed != u"الكل") result = guessed;
  }
  return result;
}

QString shownOr(const std::optional<QString> &value, const QString &fallback) {
  const QString v = value.value_or(QString());
  return v.isEmpty() || v == u"غير مذكور" ? fallback : v;
}

}  // namespace

std::optional<QString> driveFileId(const QString &link) {
  static const QRegularExpression fileD(QStringLiteral("/file/d/([^/]+)"));
  const auto m = fileD.match(link);
  if (m.hasMatch()) return m.captured(1);
  const QUrl url(link);
  if (!url.isValid()) return std::nullopt;
  const QUrlQuery query(url);
  if (!query.hasQueryItem(QStringLiteral("id"))) return std::nullopt;
  return query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
}

Post Post::fromJson(const Json &o) {
  if (!o.is_object()) throw std::runtime_error("not an object");
  Post p;
  p.title = textOf(o, "title").value_or(QString());
  p.labels = labelsOf(o);
  const QString classification = p.title + QLatin1Char(' ') + p.labels.join(QLatin1Char(' '));

  if (auto gradeId = textOf(o, "gradeId")) p.grade = libraryGradeById(rewrittenGradeId(*gradeId));
  if (!p.grade) p.grade = SmartClassifier::grade(classification);
  if (!p.grade) p.grade = libraryGrades().last();

  const auto article = textOf(o, "articleUrl");
  const auto url = textOf(o, "url");
  p.articleUrl = article ? *article : url.value_or(QString());
  p.fileUrl = textOf(o, "fileUrl");
  if (!p.fileUrl) p.fileUrl = textOf(o, "downloadUrl");
  p.previewUrl = textOf(o, "previewUrl");
  if (!p.previewUrl && p.fileUrl && p.fileUrl->contains(LibraryHosts::driveFileHost())) {
    QString preview = *p.fileUrl;
    preview.replace(QStringLiteral("/view?usp=drive_link"), QStringLiteral("/preview"));
    preview.replace(QStringLiteral("/view"), QStringLiteral("/preview"));
    p.previewUrl = preview;
  }
  p.image = resolveCoverImage({textOf(o, "image"), textOf(o, "thumbnailUrl"), textOf(o, "coverUrl")},
                              {p.fileUrl, p.previewUrl, p.articleUrl});
  const QString authorText = textOf(o, "author").value_or(QStringLiteral(u"غير مذكور"));
  const QString summaryText = textOf(o, "summary").value_or(QString());

  auto kindText = textOf(o, "kind");
  if (!kindText) kindText = textOf(o, "category");
  p.kind = kindText.value_or(QString());
  if (p.kind.isEmpty() || p.kind == u"ملفات تعليمية") p.kind = SmartClassifier::kind(classification, p.labels);

  p.term = normalizedTerm(textOf(o, "term"), classification);
  p.published = publishedOf(o);
  if (auto it = o.find("id"); it != o.end() && !it->is_null()) {
    // Numbers serve as ids too; a list or an object is a damaged record, not an id.
    if (it->is_structured()) throw std::runtime_error("\"id\" is not a text or a number");
    p.id = json::asText(*it);
  }
  p.summary = AuthorNames::cleanSummaryText(summaryText.isEmpty() ? p.title : summaryText);
  p.author = AuthorNames::cleanAuthorName(authorText, p.labels, p.title);
  p.pageCount = shownOr(textOf(o, "pageCount"), QStringLiteral(u"كامل (PDF)"));
  p.fileSize = shownOr(textOf(o, "fileSize"), QStringLiteral(u"تحميل مباشر"));
  return p;
}

Json Post::toJson() const {
  auto optional = [](const std::optional<QString> &v) { return v ? Json(json::toStd(*v)) : Json(nullptr); };
  Json o = Json::object();
  o["id"] = json::toStd(id);
  o["title"] = json::toStd(title);
  o["articleUrl"] = json::toStd(articleUrl);
  o["image"] = json::toStd(image);
  o["summary"] = json::toStd(summary);
  o["labels"] = json::fromStringList(labels);
  o["gradeId"] = grade ? Json(json::toStd(grade->gradeId)) : Json(nullptr);
  o["term"] = json::toStd(term);
  o["kind"] = json::toStd(kind);
  o["author"] = json::toStd(author);
  o["pageCount"] = json::toStd(pageCount);
  o["fileSize"] = json::toStd(fileSize);
  o["fileUrl"] = optional(fileUrl);
  o["previewUrl"] = optional(previewUrl);
  o["published"] = published ? Json(json::toStd(published->toString(Qt::ISODateWithMs))) : Json(nullptr);
  return o;
}

const QString &Post::searchIndex() const {
  if (!searchMemo_) {
    searchMemo_ = std::make_shared<QString>(
        QStringList{SmartClassifier::normalize(title), SmartClassifier::normalize(summary),
                    SmartClassifier::normalize(author), SmartClassifier::normalize(labels.join(QLatin1Char(' ')))}
            .join(QLatin1Char(' ')));
  }
  return *searchMemo_;
}

bool Post::isNew() const {
  if (!published) return false;
  const qint64 ms = published->msecsTo(Clock::now());
  return ms / 86400000 <= 21;
}

QDateTime Post::sortTime() const {
  static const QDateTime epoch2000(QDate(2000, 1, 1), QTime(0, 0));
  return published ? *published : epoch2000;
}

void sortNewestFirst(PostList &posts) {
  std::stable_sort(posts.begin(), posts.end(), [](const Post &a, const Post &b) { return a.sortTime() > b.sortTime(); });
}
