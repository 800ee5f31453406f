// Every paper the shipped content gives: each grade and unit of the merged banks, each model
// letter, at the standard and the advanced level, read from the banks in the source tree.
#pragma once
#include <QString>
#include <functional>

#include "support/test_root.h"

class EditableExamState;
struct ExamDocumentContent;

class ShippedPapersTest : public PlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Calls visit for every paper with where it comes from ("prep3 unit 1 model A advanced");
  // returns the number of papers.
  int forEachPaper(const std::function<void(const QString &where, EditableExamState &exam,
                                            const ExamDocumentContent &content)> &visit);
};
