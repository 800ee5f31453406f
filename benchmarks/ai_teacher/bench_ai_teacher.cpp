// The offline expert's answer time over the shipped banks (after the one-time load), and the
// question analysis (grade, unit, file search, request classifiers) per question. Run with
// TARNAVELO_ASSETS pointing at the asset folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QCoroTask>
#include <cstdio>

#include "ai_teacher/ai_teacher_service.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "platform/core/folders.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  Folders::setRootForTesting(dir.path());
  const QStringList questions = {
      QStringLiteral(u"explain the present perfect"),
      QStringLiteral(u"اشرح الوحدة الثانية للصف الأول الإعدادي"),
      QStringLiteral(u"what does 'journey' mean"),
      QStringLiteral(u"He has lived here ___ 2010. (since / for)"),
      QStringLiteral(u"ملخص منهج الصف الثالث الثانوي"),
      QStringLiteral(u"شخصيات القصة للصف الثاني الثانوي"),
      QStringLiteral(u"الفرق بين المضارع التام والماضي البسيط"),
      QStringLiteral(u"tell me something about school"),
  };
  QElapsedTimer load;
  load.start();
  QCoro::waitFor(SmartLibrarianEngine::ensureInitialized());
  std::printf("one-time load (dictionary and bank merge): %.1f ms\n", load.nsecsElapsed() / 1e6);

  double total = 0, worst = 0;
  for (int round = 0; round < 5; ++round)
    for (const QString &question : questions) {
      QElapsedTimer timer;
      timer.start();
      QCoro::waitFor(SmartLibrarianEngine::generateExpertCurriculumResponse(question, QStringLiteral(u"طالب")));
      const double ms = timer.nsecsElapsed() / 1e6;
      total += ms;
      worst = std::max(worst, ms);
    }
  std::printf("offline expert answer: %.2f ms average, %.2f ms worst (%lld answers)\n", total / (5 * questions.size()),
              worst, static_cast<long long>(5 * questions.size()));

  const int rounds = 2000;
  QElapsedTimer analysis;
  analysis.start();
  int sink = 0;
  for (int round = 0; round < rounds; ++round)
    for (const QString &question : questions) {
      sink += SmartLibrarianEngine::detectGradeId(question).has_value();
      sink += SmartLibrarianEngine::detectUnitNumber(question).value_or(0);
      sink += SmartLibrarianEngine::isExplicitFileSearch(question);
      sink += AiTeacherService::isExamGenerationRequest(question);
      sink += AiTeacherService::isEducationalExplanationRequest(question);
    }
  std::printf("query analysis: %.1f us per question (%d)\n",
              analysis.nsecsElapsed() / 1e3 / (rounds * questions.size()), sink % 2);
  return 0;
}
