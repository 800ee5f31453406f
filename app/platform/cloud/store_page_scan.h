// The records of a SQLite file read straight from its pages, for what no walk of a damaged
// store's tables reaches: a table's rows lie on pages that its interior pages lead to, and once
// one of those is lost, a walk cannot get past it even where the pages below are whole. So every
// page of the file that holds records of the kind asked for is read here on its own, with the
// overflow pages of its long records. The bytes are the file's as found (damaged ones too): every
// length and page number in them is checked before it is followed, and what does not fit is left
// out.
#pragma once
#include <QByteArray>
#include <QList>
#include <QVariantList>

namespace store_page_scan {

// Rows of a table with a rowid lie on the leaves of a table tree; a table without rowid and an
// index keep theirs in an index tree, on its leaves and its interior pages alike.
enum class Tree { table, index };

struct Record {
  qint64 rowid = 0;     // table trees only
  QVariantList values;  // in the record's column order: null, integer, real, text or bytes
};

// Every whole record on the file's pages of that kind of tree, in page order. The page size
// comes from the file's header, or is SQLite's default when the header is unreadable.
QList<Record> records(const QByteArray &file, Tree tree);

}  // namespace store_page_scan
