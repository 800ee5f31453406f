// What nearly every test batch instantiates of GoogleTest's comparisons and printer for the app's
// JSON type, instantiated once in the test code's precompiled outside headers instead (as
// cmake/precompiled_json_uses.h does for the library itself). Nothing here is called. Texts of Qt
// are left out: some test folders print them with a PrintTo of their own.
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <utility>

#include "precompiled_json_uses.h"

namespace precompiled_test_uses {

using precompiled_json_uses::OrderedJson;
using precompiled_json_uses::TextOfLength;

template <std::size_t N>
void expectLiteral(const OrderedJson &value, const char (&text)[N]) {
  EXPECT_EQ(value, text);
}

template <std::size_t... N>
void expectLiterals(const OrderedJson &value, std::index_sequence<N...>) {
  (expectLiteral(value, TextOfLength<N + 1>::text), ...);
}

inline void useExpectations(const OrderedJson &value, const OrderedJson &other) {
  expectLiterals(value, std::make_index_sequence<48>());
  EXPECT_EQ(value, other);
  EXPECT_NE(value, other);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(value, true);
  EXPECT_EQ(value, std::string());
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(value.size(), std::size_t{0});
  EXPECT_TRUE(value.is_object());
  EXPECT_FALSE(value.is_null());
  (void)testing::PrintToString(value);
}

}  // namespace precompiled_test_uses
