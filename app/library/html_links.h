// What the PDF search reads from a web page: the link of every a[href], iframe[src] and
// embed[src] in document order, and the GET forms with their inputs.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct HtmlForm {
  std::optional<QString> action;
  QString method;                         // as written, empty when missing
  QList<QPair<QString, QString>> inputs;  // name, value of every input[name] inside it
};

struct HtmlLinks {
  QStringList links;
  QList<HtmlForm> forms;
};

HtmlLinks readHtmlLinks(const QByteArray &utf8Html);

// What a feed entry's body gives a library record: the text content of its body element, the
// "src" of its first img and the "href" of every a element in document order.
struct HtmlBody {
  QString text;
  std::optional<QString> firstImageSource;
  QStringList anchorLinks;
};

HtmlBody readHtmlBody(const QByteArray &utf8Html);
