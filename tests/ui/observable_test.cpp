#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <memory>

#include "platform/core/observable.h"

namespace {
enum class Mode { light, dark };

struct Comparable {
  int a = 0;
  QString b;
  bool operator==(const Comparable &) const = default;
};

struct Opaque {
  int a = 0;
};

// Counts notifications while set is fed first the same value, then a different one, then it again.
template <typename T>
void expectNotifiesOnlyOnChange(T initial, T other) {
  Observable<T> value(initial);
  QObject context;
  int calls = 0;
  T seen = initial;
  value.listen(&context, [&](const T &v) {
    ++calls;
    seen = v;
  });
  value.set(initial);
  EXPECT_EQ(calls, 0);
  value.set(other);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(seen == other);
  EXPECT_TRUE(value.value() == other);
  value.set(other);
  EXPECT_EQ(calls, 1);
}
}  // namespace

TEST(Observable, ComparableTypesNotifyOnlyWhenTheValueDiffers) {
  expectNotifiesOnlyOnChange<QString>(QStringLiteral(u"أ"), QStringLiteral(u"ب"));
  expectNotifiesOnlyOnChange<bool>(false, true);
  expectNotifiesOnlyOnChange<int>(1, 2);
  expectNotifiesOnlyOnChange<Mode>(Mode::light, Mode::dark);
  expectNotifiesOnlyOnChange<Comparable>({1, QStringLiteral("x")}, {1, QStringLiteral("y")});
}

TEST(Observable, TypesWithoutEqualityNotifyOnEverySet) {
  Observable<Opaque> value;
  QObject context;
  int calls = 0;
  value.listen(&context, [&] { ++calls; });
  value.set(Opaque{});
  value.set(Opaque{});
  EXPECT_EQ(calls, 2);
}

TEST(Observable, ListenersFallSilentWithTheirContextOrWhenDisconnected) {
  Observable<int> value;
  auto context = std::make_unique<QObject>();
  QObject other;
  int fromDead = 0;
  int fromDisconnected = 0;
  value.listen(context.get(), [&](int) { ++fromDead; });
  const auto connection = value.listen(&other, [&] { ++fromDisconnected; });
  value.set(1);
  context.reset();
  QObject::disconnect(connection);
  value.set(2);
  EXPECT_EQ(fromDead, 1);
  EXPECT_EQ(fromDisconnected, 1);
}
