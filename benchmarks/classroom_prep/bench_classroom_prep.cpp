// Times one lesson plan (prep1 unit 2 lesson 3) to PDF bytes, and a unit notebook of 8 lesson
// plans (the unit's lessons repeated to eight) to one PDF.
// Usage: TARNAVELO_ASSETS=<assets folder> QT_QPA_PLATFORM=offscreen bench_classroom_prep [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

#include "bench_median.h"
#include "classroom_prep/lesson_plan_pdf_builder.h"
#include "curriculum/assessment_book_service.h"
#include "curriculum/curriculum_map_service.h"
#include "worksheets/unit_revision_data_loader.h"

int main(int argc, char **argv) {
  QStandardPaths::setTestModeEnabled(true);  // the loader's preferences stay out of the user's own
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
  const QString grade = QStringLiteral("prep1");
  const int unit = 2;
  const UnitRevisionSheetModel sheet =
      QCoro::waitFor(UnitRevisionDataLoader::loadUnitSheet(grade, QStringLiteral("Mr. Bench"), unit));
  const QList<CurriculumLesson> lessons = CurriculumMapService::lessonsFor(grade, unit);
  if (lessons.isEmpty()) {
    std::fprintf(stderr, "no lessons\n");
    return 1;
  }
  QList<LessonPlanModel> plans;
  for (int i = 0; plans.size() < 8; ++i) {
    const CurriculumLesson &lesson = lessons.at(i % lessons.size());
    plans.append(LessonPlanModel::fromLesson(CurriculumMapService::gradeMapFor(grade),
                                             *CurriculumMapService::unitFor(grade, unit), lesson,
                                             AssessmentBookService::forLesson(true, sheet, grade, lesson.number, unit),
                                             sheet, {.teacherName = QStringLiteral("Mr. Bench")}));
  }
  const LessonPlanModel single = plans.at(std::min<qsizetype>(2, plans.size() - 1));
  // The first build loads the fonts once per process, as the studio's first preview does.
  QCoro::waitFor(LessonPlanPdfBuilder::buildPdfBytes(single));

  QList<double> planMs, notebookMs;
  QByteArray planBytes, notebookBytes;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    planBytes = QCoro::waitFor(LessonPlanPdfBuilder::buildPdfBytes(single));
    planMs.append(t.nsecsElapsed() / 1e6);
    t.restart();
    notebookBytes =
        QCoro::waitFor(LessonPlanPdfBuilder::buildUnitBatchPdfBytes(plans, QStringLiteral("Unit 2 - Notebook")));
    notebookMs.append(t.nsecsElapsed() / 1e6);
  }
  if (planBytes.isEmpty() || notebookBytes.isEmpty()) {
    std::fprintf(stderr, "a PDF failed\n");
    return 1;
  }
  std::printf("lesson plan PDF: median %.1f ms, %lld bytes (goal < 150 ms)\n", median(planMs),
              static_cast<long long>(planBytes.size()));
  std::printf("unit notebook of %lld lessons: median %.1f ms, %lld bytes (goal < 1000 ms)\n",
              static_cast<long long>(plans.size()), median(notebookMs), static_cast<long long>(notebookBytes.size()));
  return 0;
}
