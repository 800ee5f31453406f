// Times the community feed over a store of 10,000 posts, then of 40,000 and 160,000 (the
// growth runs: the feed's cost must not grow with the store): from opening the page to its
// first page of the newest 35 posts drawn, and from publishing a post to its card in another
// open feed. Prints one line per figure: the median of the runs in milliseconds, with its goal.
#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_median.h"
#include "community/post_store.h"
#include "community_screens/teachers_community_feed_page.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "shell/app_access_rules.h"
#include "support/open_rules.h"

namespace {
constexpr int kPosts[] = {10000, 40000, 160000};
constexpr int kRuns = 10;

template <typename T>
T await(QCoro::Task<T> &&task) {
  return QCoro::waitFor(std::move(task));
}
void await(QCoro::Task<> &&task) { QCoro::waitFor(std::move(task)); }

void report(const char *name, double ms, const char *goal = "") { std::printf("%-68s %8.3f ms %s\n", name, ms, goal); }
double msSince(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Adds posts up to the count, dated by text as older devices wrote them, a minute apart.
void fill(Documents &db, int from, int to) {
  const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
  for (int first = from; first < to; first += 500) {
    WriteBatch batch = db.batch();
    for (int i = first; i < first + 500; ++i) {
      batch.set(db.doc(QStringLiteral("teachers_posts/p%1").arg(i, 6, 10, QLatin1Char('0'))),
                {{"authorUid", "seed"},
                 {"teacherKey", "teacher " + std::to_string(i % 40)},
                 {"teacherName", "Teacher " + std::to_string(i % 40)},
                 {"text", "Revision tips number " + std::to_string(i)},
                 {"targetAudience", i % 9 == 0 ? "teachers_only" : "public"},
                 {"likes", i % 17},
                 {"commentsCount", i % 5},
                 {"createdAt", json::toStd(Clock::isoLocal(start.addSecs(i * 60)))}});
    }
    await(batch.commit());
  }
}

template <typename Condition>
void waitUntil(Condition condition) {
  while (!condition()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
// The figures over a store of this many posts.
void measure(int count, const QString &uid) {
  {
    const Query newest =
        Cloud::documents().collection(QStringLiteral("teachers_posts")).orderBy("createdAt", true).limit(35);
    await(newest.get());
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < kRuns; ++run) await(newest.get());
    report("the store's query of the newest 35 alone (mean)", msSince(timer) / kRuns);
    // The feed's own two: posts dated by the store's time, and those dated by text.
    const Query posts = Cloud::documents().collection(QStringLiteral("teachers_posts"));
    const Query storeDated = posts.where("createdAt", WhereOp::greaterThanOrEqual, Timestamp::fromMicros(0).toJson())
                                 .orderBy("createdAt", true)
                                 .limit(35);
    const Query textDated =
        posts.where("createdAt", WhereOp::greaterThanOrEqual, "").orderBy("createdAt", true).limit(35);
    timer.restart();
    for (int run = 0; run < kRuns; ++run) {
      await(storeDated.get());
      await(textDated.get());
    }
    report("the feed's two queries (store-dated and text-dated posts) (mean)", msSince(timer) / kRuns);
  }
  QList<double> firstScreen, allCards;
  int cards = 0;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    TeachersCommunityFeedPage page(FeedPageOptions{});
    page.resize(900, 1200);
    page.show();
    waitUntil([&] { return page.drawnCardCount() >= TeachersCommunityFeedPage::firstScreenCards; });
    firstScreen << msSince(timer);
    waitUntil([&] { return page.shownPosts().size() >= 30 && page.drawnCardCount() == page.shownPosts().size(); });
    allCards << msSince(timer);
    cards = page.drawnCardCount();
  }
  report(qPrintable(QStringLiteral("open the feed -> first screen of the newest 35 drawn (%L1 posts)").arg(count)),
         median(firstScreen));
  const double all = median(allCards);
  report("open the feed -> all cards of the newest 35 drawn", all, "(goal <= 60 ms)");
  std::printf("%-68s %8.3f ms\n",
              qPrintable(QStringLiteral("  a card, of %1 (the whole opening over the cards)").arg(cards)),
              all / std::max(1, cards));

  TeachersCommunityFeedPage reader(FeedPageOptions{});
  reader.resize(900, 1200);
  reader.show();
  waitUntil([&] { return !reader.shownPosts().isEmpty(); });
  QList<double> delivery;
  for (int run = 0; run < kRuns; ++run) {
    PostDraft draft;
    draft.text = QStringLiteral("New tip %1").arg(run);
    QElapsedTimer timer;
    timer.start();
    const QString id =
        await(post_store::publish(draft, PostAuthor{uid, QStringLiteral("Bench"), QStringLiteral("Bench"), {}}));
    waitUntil([&] { return !reader.shownPosts().isEmpty() && reader.shownPosts().first().id == id; });
    delivery << msSince(timer);
  }
  report("publish -> the post drawn in another open feed", median(delivery));
}
}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());
  PlatformServices services;
  Cloud::installInto(services);
  Platform::install(services);
  const auto user =
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("bench@school.eg"), QStringLiteral("secret1")));
  int stored = 0;
  for (const int posts : kPosts) {
    // The seed posts are another author's: they are written past the app's rules.
    CloudRules::install(openRulesForTesting());
    fill(Cloud::documents(), stored, posts);
    installAppAccessRules();
    stored = posts;
    measure(posts, user.uid);
  }
  Cloud::resetForTesting();
  return 0;
}
