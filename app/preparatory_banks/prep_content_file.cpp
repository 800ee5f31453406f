#include "preparatory_banks/prep_content_file.h"

#include <QFile>
#include <QRegularExpression>

#include "preparatory_banks/preparatory_banks_log.h"

namespace prep_content {

namespace {

QString expandMarks(const QString &text) {
  static const QRegularExpression mark(QStringLiteral(u"\\{([.\u2026])(\\d+)\\}"));
  QString out;
  qsizetype last = 0;
  for (auto it = mark.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out += text.mid(last, m.capturedStart() - last);
    out += QString(m.captured(2).toInt(), m.captured(1).at(0));
    last = m.capturedEnd();
  }
  return out + text.mid(last);
}

std::string expandString(const std::string &text) { return json::toStd(expandMarks(json::toQ(text))); }

}  // namespace

Json expand(const Json &value) {
  if (value.is_string()) return expandString(value.get<std::string>());
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json &item : value) out.push_back(expand(item));
    return out;
  }
  if (!value.is_object()) return value;
  Json out = Json::object();
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it.key() == "text" && it.value().is_array()) {
      QStringList lines;
      for (const Json &line : it.value()) lines << json::asText(line);
      out[it.key()] = expandString(json::toStd(lines.join(QLatin1Char('\n'))));
    } else {
      out[it.key()] = expand(it.value());
    }
  }
  return out;
}

Json read(const QString &resourcePath) {
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcPreparatoryBanks).noquote() << "PrepContent.read error:" << QStringLiteral("missing ") + resourcePath;
    return nullptr;
  }
  auto parsed = json::parse(file.readAll());
  if (!parsed) {
    qCWarning(lcPreparatoryBanks).noquote() << "PrepContent.read error:" << QStringLiteral("malformed ") + resourcePath;
    return nullptr;
  }
  return expand(*parsed);
}

}  // namespace prep_content
