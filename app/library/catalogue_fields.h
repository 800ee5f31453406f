// What one object of the catalogue JSON form holds for a file, key by key, before a record is
// made of it. Both readers of catalogue text fill it (the general JSON document, and the fast
// reader over the raw text), so a file reads the same whichever of them read it.
#pragma once
#include <QString>
#include <QStringList>
#include <string_view>

#include "platform/core/json_fwd.h"

// One key's value as a record reads it.
struct CatalogueValue {
  // absent: the key is missing or null; scalar: a number or a boolean; structured: a list or a map.
  enum class Kind : unsigned char { absent, text, scalar, structured };
  Kind kind = Kind::absent;
  // The text, or a scalar's printed JSON form; for a list or a map under "id" (which takes any
  // value as its text) its compact JSON form, else empty.
  QString text;
};

struct CatalogueFields {
  CatalogueValue id, title, gradeId, articleUrl, url, fileUrl, downloadUrl, previewUrl, image, thumbnailUrl, coverUrl,
      author, summary, kind, category, term, pageCount, fileSize;
  // The publication time's keys, in the order a record tries them.
  CatalogueValue published, publishedDate, pubDate, date;

  // "labels": missing or null, a list of texts, or anything else (a damaged entry).
  enum class Labels : unsigned char { absent, texts, damaged };
  Labels labelsForm = Labels::absent;
  QStringList labels;

  // Where a key's value goes; nullptr for "labels" and for keys no record reads.
  CatalogueValue *valueFor(std::string_view key);
  // The fields of a parsed catalogue object (an object that is not a map gives none).
  static CatalogueFields fromJson(const Json &object);
};
