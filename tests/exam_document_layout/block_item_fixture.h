// A block whose estimated height is its number, for the layout and distribution tests.
#pragma once
#include "exam_document/exam_block_item.h"

inline ExamBlockItem item(const QString &key, int height, qint64 defaultPage = 1) {
  ExamBlockItem it;
  it.key = key;
  it.defaultPage = defaultPage;
  it.block.number = height;
  return it;
}
