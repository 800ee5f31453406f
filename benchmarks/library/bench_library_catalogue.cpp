// Parses and classifies a catalogue of 10,000 files as the catalogue file or the cache holds
// it, then times the library search over it the way each keystroke filters the grid.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "library/catalogue_parsing.h"
#include "library_screens/library_home_page.h"
#include "platform/core/folders.h"
#include "platform/core/json.h"

namespace {
QByteArray catalogue(int count) {
  static const char *titles[] = {"مذكرة قواعد الصف الرابع الابتدائي ترم أول", "Revision unit 3 prep 2 term 2",
                                 "امتحانات شهر أكتوبر 3 ثانوي", "Vocabulary booklet primary 5",
                                 "كتاب المعاصر الصف الثاني الإعدادي", "Phonics course for beginners"};
  static const char *grades[] = {"p4", "m2", "s3", "p5", "", "general"};
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    Json o{{"id", std::to_string(i)}, {"title", std::string(titles[i % 6]) + " " + std::to_string(i)},
           {"labels", {"English", titles[(i + 1) % 6]}}, {"author", "مستر أحمد سمير"},
           {"published", "2026-01-01T10:00:00.000"}, {"fileUrl", "https://example.org/f" + std::to_string(i) + ".pdf"}};
    if (*grades[i % 6]) o["gradeId"] = grades[i % 6];
    list.push_back(o);
  }
  return json::dump(list);
}
}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());
  const QByteArray bytes = catalogue(10000);
  QElapsedTimer timer;
  timer.start();
  const PostList posts = parseAndSortPosts(bytes);
  const qint64 parseMs = timer.elapsed();
  for (const Post &p : posts) p.searchIndex();  // the first keystroke fills the memos
  const QStringList queries{"م", "مذ", "مذكرة", "revision", "unit 3", "ثانوي", "zzz"};
  timer.restart();
  qsizetype found = 0;
  for (const QString &q : queries) {
    LibraryFilter filter;
    filter.query = q;
    found += filteredPosts(posts, filter, {}).size();
  }
  const double searchMs = static_cast<double>(timer.nsecsElapsed()) / 1e6 / queries.size();
  std::printf("parse and classify %lld files: %lld ms (goal < 150)\n", static_cast<long long>(posts.size()),
              static_cast<long long>(parseMs));
  std::printf("search per keystroke over them: %.2f ms (goal < 10), %lld hits\n", searchMs, static_cast<long long>(found));
  return 0;
}
