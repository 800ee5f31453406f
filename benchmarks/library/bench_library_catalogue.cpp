// Parses and classifies catalogues of 10,000, 40,000 and 160,000 files (1x, 4x, 16x) as the
// catalogue file or
// the cache holds them, then times the library search over each the way a keystroke filters the
// grid: the page lays the catalogue's search index once, on its first idle turn, and every
// keystroke reads it. The
// memory the records take is reported with each size: it should grow in proportion to the files.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_median.h"
#include "bench_memory.h"
#include "library/catalogue_parsing.h"
#include "library/smart_classifier.h"
#include "library_screens/library_home_page.h"
#include "platform/core/folders.h"
#include "platform/core/json.h"

namespace {
QByteArray catalogue(int count) {
  static const char *titles[] = {"مذكرة قواعد الصف الرابع الابتدائي ترم أول",
                                 "Revision unit 3 prep 2 term 2",
                                 "امتحانات شهر أكتوبر 3 ثانوي",
                                 "Vocabulary booklet primary 5",
                                 "كتاب المعاصر الصف الثاني الإعدادي",
                                 "Phonics course for beginners"};
  static const char *grades[] = {"p4", "m2", "s3", "p5", "", "general"};
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    Json o{{"id", std::to_string(i)},
           {"title", std::string(titles[i % 6]) + " " + std::to_string(i)},
           {"labels", {"English", titles[(i + 1) % 6]}},
           {"author", "مستر أحمد سمير"},
           {"published", "2026-01-01T10:00:00.000"},
           {"fileUrl", "https://example.org/f" + std::to_string(i) + ".pdf"}};
    if (*grades[i % 6]) o["gradeId"] = grades[i % 6];
    list.push_back(o);
  }
  return json::dump(list);
}

// Parses and classifies a catalogue of the given size, then times the search per keystroke.
void measure(int count) {
  forgetPeak();
  const double before = peakResidentMb();
  const QByteArray bytes = catalogue(count);
  QList<double> parses;
  PostList posts;
  for (int run = 0; run < 5; ++run) {
    SmartClassifier::clearThreadMemo();  // as a catalogue load on a worker starts
    QElapsedTimer timer;
    timer.start();
    posts = parseAndSortPosts(bytes);
    parses << static_cast<double>(timer.nsecsElapsed()) / 1e6;
  }
  const double parseMs = median(parses);
  const double heldMb = peakResidentMb() - before;
  // What the library page makes once per catalogue, its order as it opens and its search index
  // just after.
  QElapsedTimer timer;
  timer.start();
  const QList<qsizetype> newestFirst = newestFirstRows(posts);
  const LibrarySearchIndex index(posts);
  index.prepare();
  const double firstMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  const QStringList queries{"م", "مذ", "مذكرة", "revision", "unit 3", "ثانوي", "zzz"};
  QList<double> searches;
  qsizetype found = 0;
  for (int run = 0; run < 9; ++run) {
    timer.restart();
    found = 0;
    for (const QString &q : queries) {
      LibraryFilter filter;
      filter.query = q;
      found += filteredRows(posts, newestFirst, index, filter, {}).size();
    }
    searches << static_cast<double>(timer.nsecsElapsed()) / 1e6 / queries.size();
  }
  const double searchMs = median(searches);
  std::printf(
      "parse and classify %6lld files: %8.1f ms (goal <= 150 at 10,000), %6.1f us a file, %6.0f MB at most "
      "(%5.2f KB a file)\n",
      static_cast<long long>(posts.size()), parseMs, parseMs * 1000.0 / count, heldMb, heldMb * 1024 / count);
  std::printf("order and search index (as the page opens) over %6d: %8.1f ms, %6.2f us a file\n", count, firstMs,
              firstMs * 1000.0 / count);
  std::printf(
      "search per keystroke over %6d: %8.3f ms (goal <= 2 at 10,000, <= 5 at 40,000), %6.3f us a file, %lld hits\n",
      count, searchMs, searchMs * 1000.0 / count, static_cast<long long>(found));
}
}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());
  for (const int count : {10000, 40000, 160000}) measure(count);
  return 0;
}
