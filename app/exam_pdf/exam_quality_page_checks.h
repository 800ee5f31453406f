// The checks of an exam that need its printable document: every blueprint question has a block,
// and every page's blocks fit the page's question area.
#pragma once
#include <QList>

#include "exam_pdf/exam_quality_validator.h"

struct ExamBlueprint;
struct ExamDocumentContent;

class ExamQualityPageChecks {
 public:
  static QList<ExamQualityIssue> check(const ExamDocumentContent &document, const ExamBlueprint &blueprint);
};
