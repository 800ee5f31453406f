// Builds the offline word database from the word lists and the built-in units (median of 5
// builds), merges the nine banks' words once, then times 1,000 lookups over the whole database,
// split between exact, stemmed and misspelt words. Prints ms.
#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_median.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "dictionary/dictionary_service.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QTextStream out(stdout);
  const UnitList units = ComprehensiveCurriculumBank::baseUnits();
  QList<double> builds;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer timer;
    timer.start();
    DictionaryService::buildComprehensiveOfflineDatabase();
    builds << timer.nsecsElapsed() / 1e6;
  }
  out << "build database (median of 5): " << QString::number(median(builds), 'f', 2) << " ms, "
      << DictionaryService::allOfflineEntries().size() << " entries\n";
  DictionaryService::resetForTesting();
  QElapsedTimer initTimer;
  initTimer.start();
  QCoro::waitFor(DictionaryService::init());
  out << "init with the banks merged (built on a worker): " << initTimer.elapsed() << " ms, "
      << DictionaryService::allOfflineEntries().size() << " entries\n";
  struct Kind {
    const char *name;
    QStringList queries;
  };
  const QList<Kind> kinds = {
      {"exact", {"school", "journey", "achieve", "environment", "look after"}},
      {"stemmed", {"went", "studies", "libraries", "writing", "happily"}},
      {"fuzzy", {"jurney", "enviroment", "photosinthesys", "dictionery", "beautifull"}},
  };
  double total = 0;
  for (const Kind &kind : kinds) {
    QElapsedTimer timer;
    timer.start();
    const int runs = kind.name == QLatin1String("fuzzy") ? 334 : 333;
    for (int i = 0; i < runs; ++i) DictionaryService::searchOfflineInstant(kind.queries[i % kind.queries.size()]);
    const double ms = timer.nsecsElapsed() / 1e6;
    total += ms;
    out << kind.name << ": " << runs << " lookups, " << QString::number(ms / runs, 'f', 3) << " ms each\n";
  }
  out << "1000 lookups: " << QString::number(total, 'f', 1) << " ms (" << QString::number(total / 1000, 'f', 3)
      << " ms each)\n";
  return 0;
}
