// What the user must be told about the embedded store after it was opened at start-up: that a
// damaged file was kept aside (and where), that the store cannot be written, that the disk is
// full, or that it could not be used at all. The shell shows the text once its window is up.
#pragma once
#include <QString>

struct StoreNotice {
  enum class Kind {
    none,
    damagedKeptAside,    // path: the damaged file, under its new name
    damagedLeftInPlace,  // path: the damaged file; it could not be moved, so no store is open
    readOnly,            // path: the store's file
    full,
    newerSchema,     // path: the store's file, untouched
    folderInTheWay,  // path: a folder that has the store file's name
    failed,
  };
  Kind kind = Kind::none;
  QString path;

  // The Arabic sentence for the user; empty for none. It ends with ":" when the file's place
  // follows (shownPath()).
  QString message() const;
  // The file or folder the message names, in the platform's own form; empty when none.
  QString shownPath() const;
  // Both, the path on a line of its own.
  QString text() const;
};
