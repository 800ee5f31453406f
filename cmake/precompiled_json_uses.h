// What nearly every test batch instantiates of the JSON library for the app's one JSON type
// (nlohmann::ordered_json, which the app names Json), instantiated once in the test code's
// precompiled outside headers instead (cmake/Tarnavelo.cmake): clang instantiates the uses
// below while it builds the header (-fpch-instantiate-templates), and a batch that loads the
// header finds them done. Nothing here is called, so no batch emits code for it. Only outside
// types appear here.
#pragma once
#include <nlohmann/json.hpp>

#include <QList>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace precompiled_json_uses {

using OrderedJson = nlohmann::ordered_json;

// A text literal of each length is a type of its own for the library's constructors ("key" and
// "value" are two instantiations): the lengths of nearly all the app's keys and short texts.
// Look-ups by literal (contains, find, value) are left to the batches: made here they cost the
// header more than they save.
template <std::size_t N>
struct TextOfLength {
  static constexpr char text[N] = {};
};

template <std::size_t N>
void useLiteral(OrderedJson &value, const char (&text)[N]) {
  OrderedJson fromText(text);
  value = OrderedJson{{text, fromText}};
}

template <std::size_t... N>
void useLiterals(OrderedJson &value, std::index_sequence<N...>) {
  (useLiteral(value, TextOfLength<N + 1>::text), ...);
}

inline void useJson(OrderedJson &value, const OrderedJson &other, std::ostream &out) {
  useLiterals(value, std::make_index_sequence<48>());

  const char *pointer = nullptr;
  const std::string text;
  const bool flag = false;
  const int number = 0;
  const double real = 0;
  const long long wide = 0;
  value = OrderedJson::object();
  value = OrderedJson::array();
  value = OrderedJson::array({other});
  value = OrderedJson{other, other};
  value = OrderedJson{{"", other}, {"", 1}, {"", 1.0}, {"", true}, {"", text}, {"", nullptr}};
  value = OrderedJson(OrderedJson::value_t::object);
  value = nullptr;
  value = flag;
  value = number;
  value = 1u;
  value = wide;
  value = real;
  value = text;
  value = std::string();
  value = pointer;
  value = other;
  value = OrderedJson(other);
  value[text] = other;
  value[std::string()] = std::move(value);
  value[pointer] = other;
  value[std::size_t{0}] = other;
  value.push_back(other);
  value.push_back(OrderedJson());
  value.emplace_back(other);
  (void)value.erase(text);
  value.clear();

  const OrderedJson &read = other;
  (void)read[text];
  (void)read[pointer];
  (void)read[std::size_t{0}];
  (void)read.at(text);
  (void)read.at(std::size_t{0});
  (void)read.contains(text);
  (void)read.contains(pointer);
  (void)read.find(text);
  (void)read.find(pointer);
  (void)read.value(text, std::string());
  (void)read.value(text, number);
  (void)read.value(text, flag);
  (void)read.value(text, real);
  (void)read.value(text, OrderedJson());
  (void)read.get<std::string>();
  (void)read.get<int>();
  (void)read.get<long long>();
  (void)read.get<double>();
  (void)read.get<bool>();
  (void)read.get<OrderedJson>();
  (void)read.get_ref<const std::string &>();
  (void)read.get_ptr<const std::string *>();
  (void)read.get_ptr<const long *>();
  (void)read.is_null();
  (void)read.is_boolean();
  (void)read.is_number();
  (void)read.is_number_integer();
  (void)read.is_number_unsigned();
  (void)read.is_number_float();
  (void)read.is_string();
  (void)read.is_array();
  (void)read.is_object();
  (void)read.is_discarded();
  (void)read.size();
  (void)read.empty();
  (void)read.type_name();
  for (const OrderedJson &item : read) {
    (void)item;
  }
  for (const auto &item : read.items()) {
    (void)item.key();
    (void)item.value();
  }
  for (auto it = read.begin(); it != read.end(); ++it) {
    (void)it.key();
    (void)it.value();
  }
  (void)read.dump();
  (void)read.dump(2);
  (void)(read == other);
  (void)(read != other);
  (void)(read == number);
  (void)(read == flag);
  (void)(read == text);
  (void)(read == pointer);
  (void)(read == nullptr);
  out << read;

  std::optional<OrderedJson> maybe = other;
  maybe = std::nullopt;
  maybe.emplace(other);
  (void)maybe.has_value();
  (void)*maybe;
  (void)maybe.value();

  QList<OrderedJson> list{other};
  list.append(other);
  list.append(OrderedJson());
  list.emplaceBack(other);
  list << other;
  list << OrderedJson();
  (void)list.at(0);
  (void)list[0];
  (void)list.size();
  (void)(list == list);
  for (const OrderedJson &item : list) {
    (void)item;
  }

  std::vector<OrderedJson> items{other};
  items.push_back(other);
  items.emplace_back(OrderedJson());
}

}  // namespace precompiled_json_uses
