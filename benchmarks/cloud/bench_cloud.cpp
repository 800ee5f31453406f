// Times the embedded document store on one collection of 10,000 documents: an equality query
// with limit 50, an ordered query with limit 50, and the time from a commit to the listener's
// callback; then the online backend against a loopback fake of its REST interfaces (what the
// client adds to each request): a query of 50 documents and a batch of 20 writes. Prints one
// line per figure (milliseconds).
#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "bench_median.h"
#include "platform/core/folders.h"
#include "support/fake_firebase.h"
#include "support/open_rules.h"

namespace {
constexpr int kDocuments = 10000;
constexpr int kRuns = 20;

template <typename T>
T await(QCoro::Task<T> &&task) {
  return QCoro::waitFor(std::move(task));
}
void await(QCoro::Task<> &&task) { QCoro::waitFor(std::move(task)); }

void report(const char *name, double ms) { std::printf("%-52s %8.3f ms\n", name, ms); }

double msSince(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

void fill(Documents &db) {
  const char *grades[] = {"p4", "p5", "p6", "m1", "m2", "m3", "s1", "s2", "s3", "x"};
  for (int start = 0; start < kDocuments; start += 500) {
    WriteBatch batch = db.batch();
    for (int i = start; i < start + 500; ++i) {
      batch.set(db.doc(QStringLiteral("students/s%1").arg(i, 5, 10, QLatin1Char('0'))),
                {{"name", "Student " + std::to_string(i)},
                 {"grade", grades[i % 10]},
                 {"score", (i * 7919) % 1000},
                 {"createdAt", Timestamp::fromMicros(1765780200000000LL + i * 1000LL).toJson()},
                 {"tags", {"t" + std::to_string(i % 7)}}});
    }
    await(batch.commit());
  }
}

// The newest 35 of a collection of 1,000, 10,000 and 40,000 (a feed's first page): the query
// should read about its limit, so its time stays flat as the collection grows.
void newestOfGrowingCollections(Documents &db) {
  constexpr int kPage = 35;
  for (const int size : {1000, 10000, 40000}) {
    const QString collection = QStringLiteral("feed%1").arg(size);
    for (int start = 0; start < size; start += 500) {
      WriteBatch batch = db.batch();
      for (int i = start; i < start + 500; ++i) {
        batch.set(db.doc(collection + QStringLiteral("/p%1").arg(i, 5, 10, QLatin1Char('0'))),
                  {{"text", "Post " + std::to_string(i)},
                   {"createdAt", Timestamp::fromMicros(1765780200000000LL + ((i * 7919) % size) * 1000LL).toJson()}});
      }
      await(batch.commit());
    }
    const Query newest = db.collection(collection).orderBy("createdAt", true).limit(kPage);
    int count = 0;
    QElapsedTimer timer;
    timer.start();
    await(newest.get());
    const double first = msSince(timer);
    QList<double> runs;
    for (int run = 0; run < kRuns; ++run) {
      timer.start();
      count = await(newest.get()).size();
      runs << msSince(timer);
    }
    const double ms = median(runs);
    std::printf(
        "newest %d of %6d (ordered, limited): %7.3f ms (goal <= 3 at 40,000), %6.3f us a document; first query %.1f ms\n",
        count, size, ms, ms * 1000.0 / size, first);
  }
}

double averageQuery(const Query &query, int *count) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kRuns; ++i) *count = await(query.get()).size();
  return msSince(timer) / kRuns;
}

// From the start of a commit to the callback, averaged over kRuns commits.
template <typename Listen>
double listenerLatency(Documents &db, Listen listen) {
  QObject context;
  QElapsedTimer timer;
  double total = 0;
  int deliveries = 0;
  listen(&context, [&] {
    if (timer.isValid()) {
      total += msSince(timer);
      ++deliveries;
      timer.invalidate();
    }
  });
  QCoreApplication::processEvents();
  for (int i = 0; i < kRuns; ++i) {
    timer.start();
    await(db.doc("students/s00000").update({{"score", 2000 + i}}));
    while (timer.isValid()) QCoreApplication::processEvents();
  }
  return deliveries ? total / deliveries : -1;
}
}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());
  // Open to the benchmark, with the composite indexes its queries need online.
  CloudRuleSet rules = openRulesForTesting();
  rules.index(QStringLiteral("students"),
              {QueryIndexField::ascending("grade"), QueryIndexField::descending("createdAt")});
  rules.index(QStringLiteral("classes"), {QueryIndexField::ascending("grade"), QueryIndexField::ascending("score")});
  CloudRules::install(std::move(rules));
  Documents &db = Cloud::documents();

  QElapsedTimer timer;
  timer.start();
  fill(db);
  report("write 10,000 documents (20 batches of 500)", msSince(timer));

  const CollectionReference students = db.collection("students");
  int count = 0;
  timer.start();
  count = await(students.where("grade", WhereOp::equal, "p5").limit(50).get()).size();
  report("first query of the collection (loads it)", msSince(timer));

  const double equality = averageQuery(students.where("grade", WhereOp::equal, "p5").limit(50), &count);
  report("equality query, limit 50", equality);
  const double ordered = averageQuery(students.orderBy("score", true).limit(50), &count);
  report("ordered query (score descending), limit 50", ordered);
  const double both =
      averageQuery(students.where("grade", WhereOp::equal, "p5").orderBy("createdAt", true).limit(50), &count);
  report("equality + order on a timestamp, limit 50", both);

  report("commit -> document listener callback", listenerLatency(db, [&](QObject *context, auto fired) {
           db.doc("students/s00000").snapshots(context, [fired](const DocumentSnapshot &) { fired(); });
         }));
  report("commit -> query listener callback (== and limit 50)", listenerLatency(db, [&](QObject *context, auto fired) {
           students.where("grade", WhereOp::equal, "p4").limit(50).snapshots(context, [fired](const QuerySnapshot &) {
             fired();
           });
         }));
  report("commit -> query listener callback (ordered, limit 50)",
         listenerLatency(db, [&](QObject *context, auto fired) {
           students.orderBy("score", true).limit(50).snapshots(context, [fired](const QuerySnapshot &) { fired(); });
         }));

  timer.start();
  for (int i = 0; i < kRuns; ++i) await(db.doc("students/s00001").update({{"score", i}}));
  report("one update commit (no listener)", msSince(timer) / kRuns);

  newestOfGrowingCollections(db);
  Cloud::resetForTesting();

  {
    FakeFirebase fake;
    const std::shared_ptr<CloudApp> online = CloudApp::initialize(fake.options());
    Documents &remote = *online->documents();
    WriteBatch seed = remote.batch();
    for (int i = 0; i < 50; ++i) {
      seed.set(remote.doc(QStringLiteral("classes/c%1").arg(i, 2, 10, QLatin1Char('0'))),
               {{"name", "Student " + std::to_string(i)}, {"grade", "p5"}, {"score", i}, {"tags", {"a", "b"}}});
    }
    await(seed.commit());
    const Query fifty = remote.collection("classes").where("grade", WhereOp::equal, "p5").orderBy("score").limit(50);
    await(fifty.get());
    report("online backend over the loopback fake: query of 50", averageQuery(fifty, &count));
    timer.start();
    for (int run = 0; run < kRuns; ++run) {
      WriteBatch batch = remote.batch();
      for (int i = 0; i < 20; ++i) batch.set(remote.doc(QStringLiteral("writes/w%1").arg(i)), {{"run", run}, {"i", i}});
      await(batch.commit());
    }
    report("online backend over the loopback fake: batch of 20 writes", msSince(timer) / kRuns);
  }
  return 0;
}
