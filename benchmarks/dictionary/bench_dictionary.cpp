// Builds the offline word database from the word lists and the built-in units (median of 5
// builds), merges the nine banks' words once, then times 1,000 lookups over the whole database,
// split between exact, stemmed and misspelt words; then types into the dictionary page at a
// person's pace (a letter every 150 ms), an English and an Arabic word: each keystroke until its
// results are drawn, the longest the page kept the next letter waiting, and what the recent
// searches hold afterwards; then two searches whose cards are all new, until their first page of
// cards is drawn. Prints ms.
#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "bench_median.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "dictionary/dictionary_service.h"
#include "dictionary_screens/dictionary_entry_card.h"
#include "dictionary_screens/english_dictionary_page.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"

namespace {
double msSince(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Lets the page run for the time, and returns the longest single turn of its event loop.
double runFor(int ms) {
  QElapsedTimer wall;
  wall.start();
  double longest = 0;
  while (wall.elapsed() < ms) {
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    longest = std::max(longest, msSince(turn));
  }
  return longest;
}

// One keystroke until its results are drawn, in ms. A function of its own, so that callgrind can
// count a keystroke's instructions alone (--toggle-collect='*typeLetter*').
Q_NEVER_INLINE double typeLetter(EnglishDictionaryPage &page, QChar letter) {
  QLineEdit *field = page.searchBox();
  QElapsedTimer timer;
  timer.start();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
  QApplication::sendEvent(field, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
  QApplication::sendEvent(field, &release);
  QCoreApplication::sendPostedEvents();
  page.repaint();
  return msSince(timer);
}

qsizetype visibleCards(const EnglishDictionaryPage &page) {
  const QList<DictionaryEntryCard *> cards = page.findChildren<DictionaryEntryCard *>();
  return std::count_if(cards.begin(), cards.end(), [](const DictionaryEntryCard *card) { return card->isVisible(); });
}

qsizetype cardsToShow(const EnglishDictionaryPage &page) {
  return std::min<qsizetype>(page.results().size(), EnglishDictionaryPage::cardsPerPage);
}

// Until the page has drawn its results' first page of cards and deleted those it let go.
void settle(const EnglishDictionaryPage &page) {
  while (visibleCards(page) < cardsToShow(page)) QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void typeAtAPersonsPace(QTextStream &out, EnglishDictionaryPage &page, const QString &word) {
  QLineEdit *field = page.searchBox();
  field->clear();
  runFor(300);
  settle(page);  // typing starts on a page at rest, its list drawn
  QList<double> keystrokes;
  double longestWait = 0;
  for (const QChar letter : word) {
    keystrokes << typeLetter(page, letter);
    longestWait = std::max(longestWait, runFor(150));
  }
  const bool whole = field->text() == word;
  runFor(EnglishDictionaryPage::searchAfterIdleMs + 500);
  out << "typing \"" << word << "\": keystroke to results drawn, median " << QString::number(median(keystrokes), 'f', 1)
      << " ms, slowest " << QString::number(*std::max_element(keystrokes.begin(), keystrokes.end()), 'f', 1)
      << " ms (goal <= 30 ms); longest wait between letters " << QString::number(longestWait, 'f', 1) << " ms; "
      << page.results().size() << " results; field " << (whole ? "whole" : "LOST LETTERS")
      << "; recent searches: " << DictionaryService::historyNotifier().value().join(QStringLiteral(", ")) << "\n";
}

// A search whose cards are all new (none of the results before), until its first page of cards
// is drawn: the turns of the event loop it took and the longest of them (what a letter typed
// meanwhile would wait behind). Paced by the page alone, so callgrind counts the same work every
// run (--toggle-collect='*drawSearchedCards*').
Q_NEVER_INLINE void drawSearchedCards(QTextStream &out, EnglishDictionaryPage &page, const QString &query) {
  QElapsedTimer timer;
  timer.start();
  page.searchFor(query);
  const qsizetype expected = cardsToShow(page);
  int turns = 0;
  double longest = 0;
  while (visibleCards(page) < expected) {
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    longest = std::max(longest, msSince(turn));
    ++turns;
  }
  out << "search \"" << query << "\": " << expected << " new cards drawn in " << QString::number(msSince(timer), 'f', 1)
      << " ms over " << turns << " turns, the longest " << QString::number(longest, 'f', 1) << " ms\n";
}
}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // Every store the dictionary touches (its history and favourites among them) lies in a
  // folder of this run's own, never in the user's data.
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());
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

  PlatformServices services;
  Cloud::installInto(services);
  Platform::install(services);
  {
    EnglishDictionaryPage page;
    page.resize(900, 1000);
    page.show();
    runFor(500);
    typeAtAPersonsPace(out, page, QStringLiteral("transport"));
    typeAtAPersonsPace(out, page, QStringLiteral(u"مدرسة"));
    settle(page);
    drawSearchedCards(out, page, QStringLiteral("tr"));
    settle(page);
    drawSearchedCards(out, page, QStringLiteral(u"م"));
  }
  Cloud::resetForTesting();
  // The installed services hold the store: they go while the application still exists.
  Platform::install(PlatformServices{});
  return 0;
}
