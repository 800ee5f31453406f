// Times the teacher's analytics of a class: 300 attempts at a 40-question exam (multiple
// choice, true/false and short answers, with typed variants of the answers), the figures of the
// analytics tab and the class remedial worksheet's selection. Prints one line per figure
// (milliseconds, the median of the runs).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench_median.h"
#include "online_exams/online_exam_class_figures.h"
#include "online_exams/remedial_worksheet_data.h"
#include "platform/core/random.h"

namespace {
constexpr int kAttempts = 300;
constexpr int kQuestions = 40;
constexpr int kRuns = 21;

void report(const char *name, double ms) { std::printf("%-60s %8.3f ms\n", name, ms); }
double msSince(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

OnlineExamData exam() {
  OnlineExamData e;
  e.title = QStringLiteral("Benchmark exam");
  for (int i = 0; i < kQuestions; ++i) {
    OnlineExamQuestion q;
    q.id = QStringLiteral("q%1").arg(i);
    q.prompt = QStringLiteral("Question %1 about the past simple").arg(i);
    switch (i % 3) {
      case 0:
        q.type = OnlineExamQuestionType::mcq;
        q.options = {"go", "went", "gone", "going"};
        q.correctIndex = 1;
        break;
      case 1:
        q.type = OnlineExamQuestionType::trueFalse;
        q.options = {"True", "False"};
        q.correctIndex = 0;
        break;
      default:
        q.type = OnlineExamQuestionType::shortAnswer;
        q.acceptableAnswers = {"has gone", "'s gone"};
        break;
    }
    q.correctAnswer = q.options.value(q.correctIndex, QStringLiteral("had gone / had left"));
    e.questions << q;
  }
  return e;
}

QList<OnlineExamSubmission> attempts(const OnlineExamData &e) {
  SeededRandom random(2026);
  const QStringList typed = {"had gone", "Had Gone.", " had  left ", "has gone", "went", "", "gone"};
  QList<OnlineExamSubmission> list;
  for (int a = 0; a < kAttempts; ++a) {
    OnlineExamSubmission s;
    s.id = QStringLiteral("s%1").arg(a);
    s.percent = random.nextInt(1001) / 10.0;
    for (const OnlineExamQuestion &q : e.questions) {
      if (random.nextInt(20) == 0) continue;  // left unanswered
      s.answers[q.id] =
          q.options.isEmpty() ? typed[random.nextInt(typed.size())] : q.options[random.nextInt(q.options.size())];
    }
    list << s;
  }
  return list;
}
}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const OnlineExamData e = exam();
  const QList<OnlineExamSubmission> list = attempts(e);
  QList<double> figures, worksheet;
  int sink = 0;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    sink += OnlineExamClassFigures::compute(e, list).passRate;
    figures << msSince(timer);
    timer.restart();
    sink += static_cast<int>(RemedialWorksheetData::fromClassAnalytics(e, list).weakItems.size());
    worksheet << msSince(timer);
  }
  report("analytics figures, 300 attempts x 40 questions", median(figures));
  report("class remedial worksheet data, 300 attempts x 40 questions", median(worksheet));
  return sink < 0 ? 1 : 0;
}
