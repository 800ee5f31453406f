// A child run of this very test executable that works in a loop until its test kills it: how
// the stores' tests show that a writer killed mid-work leaves whole data only. The child
// reports every step it completed, so the parent kills it at a step it knows was reached,
// however slow the machine is.
#pragma once
#include <gtest/gtest.h>

#include <QString>

namespace looping_child {

// In the child: tells the parent that `step` steps are complete.
void reportStep(qint64 step);

// In the parent: runs the test `testName` of this executable as the child, with the environment
// variable `variable` naming `folder` (the child's test checks it to know its role), waits
// until the child reported step `step`, and kills it mid-way through its next steps. Fails
// when the child ends or stops reporting first.
testing::AssertionResult killAfterStep(const QString &testName, const char *variable, const QString &folder,
                                       qint64 step);

}  // namespace looping_child
