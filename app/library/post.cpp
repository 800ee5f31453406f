/*
 * Turns catalogue objects and Blogger feed entries into Post records, and derives the JSON form,
 * search text and date order from them. Catalogue JSON passes through CatalogueFields into
 * fromFields, while fromEntry digs the same facts out of a feed entry's HTML body. Both paths
 * build a classification text from title and labels, so these are filled before grade, term and
 * kind are guessed. The file link must likewise be settled before the cover image. searchIndex and
 * sortMillis remember their first result, so a record's fields must be complete before either is
 * called.
 */
#include "library/post.h"

#include <QTimeZone>

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <vector>
#include <stdexcept>

#include "library/author_names.h"
#include "library/catalogue_fields.h"
#include "library/html_links.h"
#include "library/library_hosts.h"
#include "library/smart_classifier.h"
#include "platform/core/clock.h"
#include "platform/core/ecma_regex.h"
#include "library/library_log.h"

namespace {

// A text key: the text, nullopt when missing or null; any other value is a fault of the entry.
std::optional<QString> textOf(const CatalogueValue &value, const char *key) {
  // A missing key is no fault and lets the caller take its default; a value of another kind throws
  // and costs the whole record, since fromFields does not catch it.
  if (value.kind == CatalogueValue::Kind::absent) return std::nullopt;
  if (value.kind != CatalogueValue::Kind::text) throw std::runtime_error(std::string("\"") + key + "\" is not text");
  return value.text;
}

QStringList labelsOf(const CatalogueFields &fields) {
  if (fields.labelsForm == CatalogueFields::Labels::damaged)
    throw std::runtime_error("\"labels\" is not a list of texts");
  return fields.labels;
}

// Maps older spellings onto the ids that libraryGradeById is asked for: "g4" becomes "p4", "prep2"
// becomes "m2" and "sec3" becomes "s3". The general ids land on the first grade of their stage.
// Other ids pass through unchanged.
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

// The first candidate that is not blank wins, trimmed. Otherwise an image address is built from
// the first Drive link that yields an id, and the result is empty when there is none.
QString resolveCoverImage(const QList<std::optional<QString>> &candidates, const QList<std::optional<QString>> &links,
                          const QString &driveHost) {
  for (const auto &c : candidates) {
    QString t = c.value_or(QString()).trimmed();
    if (!t.isEmpty()) return t;
  }
  for (const auto &l : links) {
    const QString t = l.value_or(QString()).trimmed();
    if (t.isEmpty() || !t.contains(driveHost)) continue;
    // A Drive link may hold no id, or an empty one from "id="; the search then goes on to the next
    // link.
    const QString id = driveFileId(t).value_or(QString());
    if (!id.isEmpty())
      return QStringLiteral("https://") + LibraryHosts::driveImageHost() + QStringLiteral("/d/") + id +
             QStringLiteral("=s800");
  }
  return {};
}

std::optional<QDateTime> publishedOf(const CatalogueFields &fields) {
  // The first key present decides. If its text cannot be read as a time the answer is nullopt, and
  // the keys after it are not tried.
  for (const CatalogueValue *value : {&fields.published, &fields.publishedDate, &fields.pubDate, &fields.date}) {
    if (value->kind == CatalogueValue::Kind::absent) continue;
    // A list or a map printed is no time.
    if (value->kind == CatalogueValue::Kind::structured) return std::nullopt;
    const QString text = value->text.trimmed();
    // A time without an offset is the machine's local time. It is read as a plain date and
    // time and placed in the zone looked up once: going through the C library's local time
    // would check the time-zone file again for each of thousands of files.
    const bool hasOffset = text.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive) ||
                           text.lastIndexOf(QLatin1Char('+')) > 10 || text.lastIndexOf(QLatin1Char('-')) > 10;
    // Tries the form with milliseconds first, then the plain ISO form.
    const auto read = [](const QString &form) {
      QDateTime at = QDateTime::fromString(form, Qt::ISODateWithMs);
      return at.isValid() ? at : QDateTime::fromString(form, Qt::ISODate);
    };
    // The hyphens of a date stand at positions 4 and 7, so only a sign after position 10 counts as
    // an offset: in "2024-05-01T10:00:00+03:00" the plus is at 19. Text without an offset gets a
    // "Z" so that it parses without touching the local zone.
    QDateTime when = hasOffset ? read(text) : read(text + QLatin1Char('Z'));
    // The added "Z" spoils a date alone, such as "2024-05-01", so the text is read once more as it
    // stands.
    if (!when.isValid() && !hasOffset)
      return read(text).isValid() ? std::optional<QDateTime>(read(text)) : std::nullopt;
    if (!when.isValid()) return std::nullopt;
    if (!hasOffset) {
      // Looked up once per thread, so a change of the system's zone is not noticed by a thread
      // that has already read a date.
      static thread_local const QTimeZone local = QTimeZone::systemTimeZone();
      // The clock reading is kept and only the zone is replaced: 10:00 read as UTC becomes 10:00
      // local time, not a converted hour.
      when = QDateTime(when.date(), when.time(), local);
    }
    return when;
  }
  return std::nullopt;
}

// A missing or empty term, or one meaning the whole year, is guessed from the classification text.
// A term that names neither half is kept as written.
QString normalizedTerm(const std::optional<QString> &raw, const QString &classificationText) {
  const QString t = raw.value_or(QString());
  QString result = QStringLiteral(u"الكل");
  if (!t.isEmpty() && t != u"الكل" && t != u"كل الترمات") {
    const QString n = SmartClassifier::normalize(t);
    // The first term is tested before the second, so a normalised text with both digits, such as
    // "12", counts as the first term.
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

// The "not mentioned" placeholder counts as missing, so a stored placeholder gives way to the
// fallback.
QString shownOr(const std::optional<QString> &value, const QString &fallback) {
  const QString v = value.value_or(QString());
  return v.isEmpty() || v == u"غير مذكور" ? fallback : v;
}

// The "$t" text of a feed field: nullopt when missing; a field that is not a map is a fault.
std::optional<QString> feedText(const Json &entry, const char *key) {
  auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return std::nullopt;
  if (!it->is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not a map");
  auto t = it->find("$t");
  if (t == it->end() || t->is_null()) return std::nullopt;
  return json::asText(*t);
}

// The result refers into the entry, which must outlive it. For a missing or null key it refers to
// a static empty list, so callers can loop without a test.
const Json &feedList(const Json &entry, const char *key) {
  static const Json empty = Json::array();
  auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return empty;
  if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
  return *it;
}

// The pattern must have a capture group: its first match, ignoring case, gives the trimmed result.
QString firstGroup(const QString &pattern, const QString &text, const QString &fallback) {
  const auto m = text::ecmaRegex(pattern, QStringLiteral("i")).match(text);
  return m.hasMatch() ? m.captured(1).trimmed() : fallback;
}

// Thumbnails are asked for at 1200 pixels in either of Blogger's two size forms.
QString largeThumbnail(QString link) {
  // The first form is a path segment, "/s72-c/" becoming "/s1200/". The second ends the link or a
  // query value, "=s72-c" becoming "=s1200"; its lookahead leaves a following "&" in place.
  static const QRegularExpression pathSize = text::ecmaRegex(QStringLiteral("/s\\d+(?:-c)?/"));
  static const QRegularExpression querySize = text::ecmaRegex(QStringLiteral("=s\\d+(?:-c)?(?=&|$)"));
  if (const auto m = pathSize.match(link); m.hasMatch())
    link.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("/s1200/"));
  if (const auto m = querySize.match(link); m.hasMatch())
    link.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("=s1200"));
  return link;
}

}  // namespace

std::optional<QString> driveFileId(const QString &link) {
  // The id runs to the next slash, so "/file/d/abc/view" gives "abc".
  static const QRegularExpression fileD(QStringLiteral("/file/d/([^/]+)"));
  const auto m = fileD.match(link);
  if (m.hasMatch()) return m.captured(1);
  const QUrl url(link);
  if (!url.isValid()) return std::nullopt;
  const QUrlQuery query(url);
  if (!query.hasQueryItem(QStringLiteral("id"))) return std::nullopt;
  // "id=" gives an empty text rather than nullopt, so callers test for emptiness as well.
  return query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
}

Post Post::fromJson(const Json &o) { return fromJson(o, LibraryHosts::driveFileHost()); }

Post Post::fromJson(const Json &o, const QString &driveHost) {
  if (!o.is_object()) throw std::runtime_error("not an object");
  return fromFields(CatalogueFields::fromJson(o), driveHost);
}

Post Post::fromFields(const CatalogueFields &o, const QString &driveHost) {
  Post p;
  p.title = textOf(o.title, "title").value_or(QString());
  p.labels = labelsOf(o);
  const QString classification = p.title + QLatin1Char(' ') + p.labels.join(QLatin1Char(' '));

  // An id that finds no grade falls through to the classifier, and then to the last grade of the
  // list, which must therefore not be empty.
  if (auto gradeId = textOf(o.gradeId, "gradeId")) p.grade = libraryGradeById(rewrittenGradeId(*gradeId));
  if (!p.grade) p.grade = SmartClassifier::grade(classification);
  if (!p.grade) p.grade = libraryGrades().last();

  // Both keys are read before one is chosen, so a "url" that is not text is a fault even when
  // "articleUrl" is present. Presence decides, not content: an empty "articleUrl" still wins.
  const auto article = textOf(o.articleUrl, "articleUrl");
  const auto url = textOf(o.url, "url");
  p.articleUrl = article ? *article : url.value_or(QString());
  p.fileUrl = textOf(o.fileUrl, "fileUrl");
  if (!p.fileUrl) p.fileUrl = textOf(o.downloadUrl, "downloadUrl");
  p.previewUrl = textOf(o.previewUrl, "previewUrl");
  // A preview is derived only when the source gives none and the file is on Drive.
  if (!p.previewUrl && p.fileUrl && p.fileUrl->contains(driveHost)) {
    QString preview = *p.fileUrl;
    // The longer form must be replaced first. Otherwise "/view?usp=drive_link" would become
    // "/preview?usp=drive_link" and keep its query.
    preview.replace(QStringLiteral("/view?usp=drive_link"), QStringLiteral("/preview"));
    preview.replace(QStringLiteral("/view"), QStringLiteral("/preview"));
    p.previewUrl = preview;
  }
  p.image = resolveCoverImage(
      {textOf(o.image, "image"), textOf(o.thumbnailUrl, "thumbnailUrl"), textOf(o.coverUrl, "coverUrl")},
      {p.fileUrl, p.previewUrl, p.articleUrl}, driveHost);
  const QString authorText = textOf(o.author, "author").value_or(QStringLiteral(u"غير مذكور"));
  const QString summaryText = textOf(o.summary, "summary").value_or(QString());

  auto kindText = textOf(o.kind, "kind");
  if (!kindText) kindText = textOf(o.category, "category");
  p.kind = kindText.value_or(QString());
  // This general kind says too little to keep, so it is treated like an empty one and the
  // classifier chooses.
  if (p.kind.isEmpty() || p.kind == u"ملفات تعليمية") p.kind = SmartClassifier::kind(classification, p.labels);

  p.term = normalizedTerm(textOf(o.term, "term"), classification);
  p.published = publishedOf(o);
  // Any value serves as an id, by its text: a number by its digits, a list or a map by its JSON.
  p.id = o.id.text;
  p.summary = AuthorNames::cleanSummaryText(summaryText.isEmpty() ? p.title : summaryText);
  p.author = AuthorNames::cleanAuthorName(authorText, p.labels, p.title);
  p.pageCount = shownOr(textOf(o.pageCount, "pageCount"), QStringLiteral(u"كامل (PDF)"));
  p.fileSize = shownOr(textOf(o.fileSize, "fileSize"), QStringLiteral(u"تحميل مباشر"));
  return p;
}

// The feed has no keys for author, page count, size or file link, so these are searched for in the
// body's text and links.
Post Post::fromEntry(const Json &entry) {
  if (!entry.is_object()) throw std::runtime_error("not an object");
  Post p;
  for (const Json &link : feedList(entry, "link")) {
    if (link.is_object() && json::string(link, "rel") == QLatin1String("alternate")) {
      // The first alternate link ends the search, even without an address, which leaves articleUrl
      // empty.
      p.articleUrl = link.contains("href") ? json::asText(link["href"]) : QString();
      break;
    }
  }
  const QString body = feedText(entry, "content").value_or(QString());
  static const QRegularExpression blockTags = text::ecmaRegex(
      QStringLiteral("</?(?:div|p|br|li|tr|td|th|h[1-6]|blockquote|ul|ol|table|hr)\\b[^>]*>"), QStringLiteral("i"));
  // Block tags become line breaks in a copy, so that neighbouring paragraphs do not run together:
  // the author pattern below stops at a line end. Links and images are read from the untouched
  // body.
  const QString plainBody = QString(body).replace(blockTags, QStringLiteral("\n"));
  const HtmlBody parsed = readHtmlBody(body.toUtf8());
  const QString plain = readHtmlBody(plainBody.toUtf8()).text.trimmed();

  for (const Json &category : feedList(entry, "category")) {
    // A category that is not a map or has no term is skipped, not treated as a fault.
    const QString term = category.is_object() && category.contains("term") ? json::asText(category["term"]) : QString();
    if (!term.isEmpty()) p.labels << term;
  }
  p.title = feedText(entry, "title").value_or(QStringLiteral(u"بدون عنوان"));
  const QString classification = p.title + QLatin1Char(' ') + p.labels.join(QLatin1Char(' '));

  QString thumbnail;
  if (auto it = entry.find("media$thumbnail"); it != entry.end() && it->is_object() && it->contains("url"))
    thumbnail = json::asText((*it)["url"]);
  else
    thumbnail = parsed.firstImageSource.value_or(QString());
  thumbnail = largeThumbnail(thumbnail);

  QString summary = AuthorNames::cleanSummaryText(plain);
  // Cut at 220 UTF-16 units before the dots are added, so a shortened summary has 223.
  if (summary.size() > 220) summary = summary.left(220) + QStringLiteral("...");
  p.summary = summary;
  // Takes 2 to 70 characters after the keyword, up to a line end, an Arabic comma or a bar. The
  // lookaheads keep the school-stage word that begins with the same letters from being read as
  // "prepared by".
  const QString authorText = firstGroup(
      QStringLiteral(
          u"(?:المؤلف|تأليف|إعداد(?![يى])|اعداد(?![يى])|prepared\\s+by)\\s*[:：\\-]?\\s*([^\\n\\r،|]{2,70})"),
      plain, QStringLiteral(u"غير مذكور"));
  p.author = AuthorNames::cleanAuthorName(authorText, p.labels, p.title);
  // Accepts Western and Arabic-Indic digits. The placeholder stored when nothing matches is
  // replaced by shownOr if the record is later read back through fromFields.
  p.pageCount = firstGroup(QStringLiteral(u"(?:عدد\\s*الصفحات|الصفحات)\\s*[:：\\-]?\\s*([0-9٠-٩]+)"), plain,
                           QStringLiteral(u"غير مذكور"));
  // A number counts only with its unit, so "3.5 MB" after the keyword is taken and a bare "3.5" is
  // not.
  p.fileSize = firstGroup(
      QStringLiteral(
          u"(?:حجم\\s*الملف|حجم\\s*الكتاب|الحجم)\\s*[:：\\-]?\\s*([0-9٠-٩.,]+\\s*(?:MB|KB|GB|ميجا(?:بايت)?|كيلو(?:بايت)?|جيجا(?:بايت)?))"),
      plain, QStringLiteral(u"غير مذكور"));

  const QString driveHost = LibraryHosts::driveFileHost();
  std::optional<QString> fileLink;
  for (const QString &href : parsed.anchorLinks) {
    if (!href.startsWith(QLatin1String("http"))) continue;
    // Lower case serves the test only; the link is kept as written, because Drive ids distinguish
    // case.
    const QString lower = href.toLower();
    if (lower.contains(QLatin1String(".pdf")) || lower.contains(driveHost)) {
      fileLink = href;
      break;
    }
  }
  if (fileLink && !fileLink->contains(driveHost)) {
    p.fileUrl = *fileLink;
    // The link is percent-encoded whole, so that its own "?" and "&" stay inside the viewer's url
    // parameter.
    p.previewUrl = QStringLiteral("https://") + LibraryHosts::documentViewerHost() +
                   QStringLiteral("/gview?embedded=1&url=") + QString::fromLatin1(QUrl::toPercentEncoding(*fileLink));
  } else if (fileLink) {
    // Preview and download addresses are both rebuilt from the id, whichever form the link had.
    // Without an id the link stays as the file address and there is no preview.
    const QString id = driveFileId(*fileLink).value_or(QString());
    if (!id.isEmpty()) {
      p.previewUrl =
          QStringLiteral("https://") + driveHost + QStringLiteral("/file/d/") + id + QStringLiteral("/preview");
      p.fileUrl = QStringLiteral("https://") + driveHost + QStringLiteral("/uc?export=download&id=") + id;
    } else {
      p.fileUrl = *fileLink;
    }
  }
  // feedText throws on a field that is not a map. Caught at this point, that costs only the date
  // and not the entry.
  try {
    if (auto published = feedText(entry, "published")) {
      const QDateTime when = QDateTime::fromString(*published, Qt::ISODateWithMs);
      if (when.isValid()) p.published = when;
    }
  } catch (const std::exception &e) {
    // A publication time that cannot be read gives no date.
    qCDebug(lcLibrary).noquote() << "Post.publishedAt:" << QString::fromUtf8(e.what());
  }
  // Needs articleUrl to be set already, as it stands in for a missing id.
  p.id = feedText(entry, "id").value_or(p.articleUrl);
  p.image = resolveCoverImage({thumbnail}, {fileLink, p.articleUrl}, driveHost);
  p.grade = SmartClassifier::grade(classification);
  if (!p.grade) p.grade = libraryGrades().last();
  p.term = SmartClassifier::term(classification);
  p.kind = SmartClassifier::kind(classification, p.labels);
  return p;
}

Json Post::toJson() const {
  // An absent value is written as null, which is distinct from an empty text: fromFields falls
  // back only for the absent one.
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
  // Copies made after the first call share this text, so changing a copy's title or labels does
  // not refresh it.
  if (!searchMemo_) {
    // A file without a summary of its own has its title as the summary: the title is searched
    // once, so the index of a whole catalogue is that much shorter to scan at each keystroke.
    const QString foldedTitle = SmartClassifier::normalize(title);
    QString foldedSummary = SmartClassifier::normalize(summary);
    if (foldedSummary == foldedTitle) foldedSummary.clear();
    // The parts are normalised, so a search text must be normalised the same way to be found.
    searchMemo_ = std::make_shared<QString>(QStringList{foldedTitle, foldedSummary, SmartClassifier::normalize(author),
                                                        SmartClassifier::normalize(labels.join(QLatin1Char(' ')))}
                                                .join(QLatin1Char(' ')));
  }
  return *searchMemo_;
}

bool Post::isNew() const {
  if (!published) return false;
  const qint64 ms = published->msecsTo(Clock::now());
  // Whole-number division drops the part day: 21 days and 23 hours give 21 and still count as new,
  // 22 days do not. A future time gives zero or a negative number.
  return ms / 86400000 <= 21;
}

QDateTime Post::sortTime() const {
  // A file published before 2000 therefore sorts after those without a date.
  static const QDateTime epoch2000(QDate(2000, 1, 1), QTime(0, 0));
  return published ? *published : epoch2000;
}

qint64 Post::sortMillis() const {
  if (!sortMillisMemo_) sortMillisMemo_ = sortTime().toMSecsSinceEpoch();
  return *sortMillisMemo_;
}

// Each time is turned into one number once: comparing local date-times converts them on every
// comparison, which made sorting a large catalogue the slowest step of its loading.
QList<qsizetype> newestFirstRows(const PostList &posts) {
  std::vector<std::pair<qint64, qsizetype>> order;
  order.reserve(static_cast<size_t>(posts.size()));
  for (qsizetype i = 0; i < posts.size(); ++i) order.emplace_back(posts.at(i).sortMillis(), i);
  // The comparison is strict, as the standard sort requires, so equal times are not swapped: times
  // 5, 9, 5 give rows 1, 0, 2. A list already in order skips the sort.
  const auto newer = [](const auto &a, const auto &b) { return a.first > b.first; };
  if (!std::is_sorted(order.begin(), order.end(), newer)) std::stable_sort(order.begin(), order.end(), newer);
  QList<qsizetype> rows;
  rows.reserve(posts.size());
  for (const auto &entry : order) rows << entry.second;
  return rows;
}

void sortNewestFirst(PostList &posts) {
  const QList<qsizetype> rows = newestFirstRows(posts);
  bool inOrder = true;
  // Rows that equal their own positions mean nothing has to move, and the list is left untouched.
  for (qsizetype i = 0; i < rows.size() && inOrder; ++i) inOrder = rows[i] == i;
  if (inOrder) return;
  PostList sorted;
  sorted.reserve(posts.size());
  // The rows hold each position once, so no record is moved from twice. The emptied list is then
  // replaced as a whole.
  for (const qsizetype row : rows) sorted << std::move(posts[row]);
  posts = std::move(sorted);
}
