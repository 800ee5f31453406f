// The index file in the repository holds the composite indexes the app's rules declare for its
// queries; that every query the tests run finds its index there is checked as each test program
// ends (tests/support/test_root.cpp), and the tests' online fake refuses one that does not.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/query_index.h"
#include "shell/app_access_rules.h"

TEST(ShippedQueryIndexes, TheIndexFileIsWhatTheRulesDeclare) {
  QFile file(QStringLiteral(TARNAVELO_SOURCE_ROOT "/firestore.indexes.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "firestore.indexes.json is missing from the repository";
  EXPECT_TRUE(QString::fromUtf8(file.readAll()) ==
              query_index::fileText(appAccessRules().indexes(), appAccessRules().fieldOverrides()))
      << "firestore.indexes.json is out of date with the indexes the rules declare; run: ninja -C build security_rules";
}
