#include "library/post.h"

namespace {
std::optional<GradeDef> gradeById(const QString &id) {
  for (const GradeDef &g : libraryGrades()) {
    if (g.gradeId == id) return g;
  }
  return std::nullopt;
}
}  // namespace

Post Post::fromJson(const Json &o) {
  Post p;
  p.id = json::string(o, "id");
  p.title = json::string(o, "title");
  p.articleUrl = json::string(o, "articleUrl");
  p.image = json::string(o, "image");
  p.summary = json::string(o, "summary");
  p.labels = json::stringList(o, "labels");
  p.grade = gradeById(json::string(o, "gradeId"));
  p.term = json::string(o, "term");
  p.kind = json::string(o, "kind");
  p.author = json::string(o, "author", QStringLiteral(u"غير مذكور"));
  p.pageCount = json::string(o, "pageCount");
  p.fileSize = json::string(o, "fileSize");
  const QString published = json::string(o, "published");
  if (!published.isEmpty()) {
    const QDateTime when = QDateTime::fromString(published, Qt::ISODateWithMs);
    if (when.isValid()) p.published = when;
  }
  return p;
}

Json Post::toJson() const {
  Json o{{"id", json::toStd(id)},           {"title", json::toStd(title)},
         {"articleUrl", json::toStd(articleUrl)}, {"image", json::toStd(image)},
         {"summary", json::toStd(summary)}, {"labels", json::fromStringList(labels)},
         {"gradeId", grade ? json::toStd(grade->gradeId) : std::string()},
         {"term", json::toStd(term)},       {"kind", json::toStd(kind)},
         {"author", json::toStd(author)},   {"pageCount", json::toStd(pageCount)},
         {"fileSize", json::toStd(fileSize)}};
  o["published"] = published ? json::toStd(published->toString(Qt::ISODateWithMs)) : std::string();
  return o;
}
