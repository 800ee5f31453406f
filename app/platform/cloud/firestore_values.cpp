#include "platform/cloud/firestore_values.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace firestore_values {

namespace {

bool isPlainName(const std::string &segment) {
  if (segment.empty()) return false;
  const unsigned char first = static_cast<unsigned char>(segment.front());
  if (!(std::isalpha(first) || first == '_')) return false;
  return std::all_of(segment.begin(), segment.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u == '_';
  });
}

}  // namespace

Json toValue(const Json &value) {
  if (value.is_null()) return Json{{"nullValue", nullptr}};
  if (value.is_boolean()) return Json{{"booleanValue", value.get<bool>()}};
  // Integers travel as text: JSON numbers lose digits past 2^53 in many readers.
  if (value.is_number_integer()) {
    return Json{{"integerValue", value.is_number_unsigned() ? std::to_string(value.get<quint64>())
                                                            : std::to_string(value.get<qint64>())}};
  }
  if (value.is_number_float()) {
    // JSON has no NaN or infinity: the schema writes them as these texts.
    const double number = value.get<double>();
    if (std::isnan(number)) return Json{{"doubleValue", "NaN"}};
    if (std::isinf(number)) return Json{{"doubleValue", number > 0 ? "Infinity" : "-Infinity"}};
    return Json{{"doubleValue", number}};
  }
  if (value.is_string()) return Json{{"stringValue", value}};
  if (value.is_array()) {
    Json values = Json::array();
    for (const Json &element : value) values.push_back(toValue(element));
    return Json{{"arrayValue", {{"values", values}}}};
  }
  if (const std::optional<Timestamp> when = Timestamp::fromJson(value)) {
    return Json{{"timestampValue", json::toStd(timeText(*when))}};
  }
  return Json{{"mapValue", {{"fields", toFields(value)}}}};
}

Json fromValue(const Json &value, const QString &documentsRoot) {
  if (!value.is_object() || value.empty()) return nullptr;
  const std::string &kind = value.begin().key();
  const Json &inner = *value.begin();
  if (kind == "nullValue") return nullptr;
  if (kind == "booleanValue") return inner.is_boolean() && inner.get<bool>();
  if (kind == "integerValue") {
    if (inner.is_number_integer()) return inner.get<qint64>();
    bool ok = false;
    const qint64 number =
        QString::fromStdString(inner.is_string() ? inner.get<std::string>() : std::string()).toLongLong(&ok);
    return ok ? Json(number) : Json(nullptr);
  }
  if (kind == "doubleValue") {
    if (inner.is_number()) return inner.get<double>();
    // NaN and the infinities come as text; so may any double.
    const std::string text = inner.is_string() ? inner.get<std::string>() : std::string();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double number = QString::fromStdString(text).toDouble(&ok);
    return ok && std::isfinite(number) ? Json(number) : Json(nullptr);
  }
  if (kind == "stringValue") return inner.is_string() ? inner : Json("");
  if (kind == "bytesValue") return inner.is_string() ? inner : Json("");
  if (kind == "timestampValue") {
    const std::optional<Timestamp> when =
        parseTime(json::toQ(inner.is_string() ? inner.get<std::string>() : std::string()));
    return when ? when->toJson() : Json(nullptr);
  }
  if (kind == "referenceValue") {
    QString name = json::toQ(inner.is_string() ? inner.get<std::string>() : std::string());
    const QString prefix = documentsRoot + QLatin1Char('/');
    if (!documentsRoot.isEmpty() && name.startsWith(prefix)) name = name.mid(prefix.size());
    return json::toStd(name);
  }
  if (kind == "geoPointValue")
    return Json{{"latitude", inner.value("latitude", 0.0)}, {"longitude", inner.value("longitude", 0.0)}};
  if (kind == "arrayValue") {
    Json list = Json::array();
    if (inner.is_object() && inner.contains("values") && inner["values"].is_array()) {
      for (const Json &element : inner["values"]) list.push_back(fromValue(element, documentsRoot));
    }
    return list;
  }
  if (kind == "mapValue") {
    return fromFields(inner.is_object() ? inner.value("fields", Json::object()) : Json::object(), documentsRoot);
  }
  return nullptr;
}

Json toFields(const Json &data) {
  Json fields = Json::object();
  for (auto it = data.begin(); it != data.end(); ++it) fields[it.key()] = toValue(*it);
  return fields;
}

Json fromFields(const Json &fields, const QString &documentsRoot) {
  Json data = Json::object();
  if (!fields.is_object()) return data;
  for (auto it = fields.begin(); it != fields.end(); ++it) data[it.key()] = fromValue(*it, documentsRoot);
  return data;
}

QString encodeFieldPath(const FieldPath &path) {
  QStringList parts;
  for (const std::string &segment : path.segments()) {
    if (isPlainName(segment)) {
      parts << QString::fromStdString(segment);
      continue;
    }
    QString quoted = QString::fromStdString(segment);
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('`'), QStringLiteral("\\`"));
    parts << QLatin1Char('`') + quoted + QLatin1Char('`');
  }
  return parts.join(QLatin1Char('.'));
}

std::optional<FieldPath> parseFieldPath(const QString &text) {
  QStringList segments;
  QString current;
  bool quoted = false;
  bool wasQuoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == QLatin1Char('\\')) {
        if (++i >= text.size()) return std::nullopt;
        current += text[i];
      } else if (c == QLatin1Char('`')) {
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == QLatin1Char('`')) {
      if (!current.isEmpty()) return std::nullopt;
      quoted = wasQuoted = true;
    } else if (c == QLatin1Char('.')) {
      if (current.isEmpty() && !wasQuoted) return std::nullopt;
      segments << current;
      current.clear();
      wasQuoted = false;
    } else {
      current += c;
    }
  }
  if (quoted || (current.isEmpty() && !wasQuoted)) return std::nullopt;
  segments << current;
  return FieldPath::of(segments);
}

QString timeText(const Timestamp &when) { return when.toIsoUtc(); }

std::optional<Timestamp> parseTime(const QString &text) {
  static const QRegularExpression pattern(
      QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2})(?:\\.(\\d{1,9}))?(Z|[+-]\\d{2}:\\d{2})$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QString zone = match.captured(3) == QLatin1String("Z") ? QStringLiteral("+00:00") : match.captured(3);
  const QDateTime seconds = QDateTime::fromString(match.captured(1) + zone, Qt::ISODate);
  if (!seconds.isValid()) return std::nullopt;
  const qint64 micros = match.captured(2).leftJustified(6, QLatin1Char('0')).left(6).toLongLong();
  return Timestamp::fromMicros(seconds.toSecsSinceEpoch() * 1000000 + micros);
}

}  // namespace firestore_values
