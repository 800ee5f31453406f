// Times the live leaderboard's work on one snapshot of 300 attempts: reading the documents and
// putting them in competitive order, and the order alone. Many attempts share a score, so the
// later keys (percent, duration, time) are compared too.
// Usage: QT_QPA_PLATFORM=offscreen bench_leaderboard [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench_median.h"
#include "online_exams/online_exam_statistics.h"
#include "platform/core/json.h"
#include "platform/core/random.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
  SeededRandom random(300);
  std::vector<Json> documents;
  for (int i = 0; i < 300; ++i) {
    OnlineExamSubmission s;
    s.id = QStringLiteral("s%1").arg(i);
    s.studentName = QStringLiteral(u"طالب %1").arg(i);
    s.totalMarks = 40;
    s.score = 20 + random.nextInt(21);
    s.percent = 100.0 * s.score / s.totalMarks - random.nextInt(2) * 0.5;
    s.totalQuestions = 40;
    s.correctCount = s.score;
    s.durationSeconds = 300 + random.nextInt(600);
    s.submittedAt = QStringLiteral("2026-12-15T10:%1:%2.000")
                        .arg(random.nextInt(60), 2, 10, QLatin1Char('0'))
                        .arg(random.nextInt(60), 2, 10, QLatin1Char('0'));
    for (int q = 0; q < 40; ++q)
      s.answers.insert(QStringLiteral("q%1").arg(q), QStringLiteral("answer %1").arg(random.nextInt(4)));
    documents.push_back(s.toMap());
  }

  QList<double> fromDocuments, orderOnly;
  QList<OnlineExamSubmission> read;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    read.clear();
    for (size_t d = 0; d < documents.size(); ++d)
      read.append(OnlineExamSubmission::fromMap(documents[d], QStringLiteral("s%1").arg(d)));
    const QList<OnlineExamSubmission> ranked = sortSubmissionsCompetitively(read);
    fromDocuments.append(t.nsecsElapsed() / 1e6);

    t.restart();
    const QList<OnlineExamSubmission> again = sortSubmissionsCompetitively(read);
    orderOnly.append(t.nsecsElapsed() / 1e6);
    if (ranked.size() != 300 || again.front().id != ranked.front().id) {
      std::fprintf(stderr, "ordering lost attempts\n");
      return 1;
    }
  }
  std::printf(
      "leaderboard of 300 attempts (40 answers each), documents to ranked list: median %.2f ms (goal < 20 ms)\n",
      median(fromDocuments));
  std::printf("competitive order of 300 attempts alone: median %.2f ms\n", median(orderOnly));
  return 0;
}
