// The English lesson preparation sheet of a plan on A4 pages, and a unit's notebook: the plans
// of all its lessons one after another in one file, each starting on a new page, with page
// numbers running through the whole notebook. Every value from the plan is printed English-only
// with a fallback, so Arabic typed or carried by the data never reaches the page.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

#include "classroom_prep/lesson_plan_model.h"
#include "platform/core/work_progress.h"
#include "platform/pdf/pdf_document.h"

class LessonPlanPdfBuilder {
 public:
  static QCoro::Task<QByteArray> buildPdfBytes(LessonPlanModel plan);
  // Each page told to `progress`; empty bytes when it was cancelled.
  static QCoro::Task<QByteArray> buildUnitBatchPdfBytes(QList<LessonPlanModel> plans, QString title,
                                                        std::shared_ptr<WorkProgress> progress = {});

  // The same documents laid out with fonts already loaded (any thread).
  static pdf::Document buildDocument(const LessonPlanModel &plan, const PdfFontSet &fonts);
  static pdf::Document buildUnitBatchDocument(const QList<LessonPlanModel> &plans, const QString &title,
                                              const PdfFontSet &fonts);
};
