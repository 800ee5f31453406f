// What the user must be told about the embedded store after it was opened at start-up: that a
// damaged or empty file was kept aside (and where) with what could be read back from it, that
// the store cannot be written, that the disk is full, or that it could not be used at all. The
// shell shows the text once its window is up.
#pragma once
#include <QString>
#include <QStringList>

// What was read back from a store kept aside into the fresh one that replaced it.
struct StoreRecovery {
  int accounts = 0;
  int documents = 0;
  int files = 0;  // their records; the files themselves never left their folder
  // Entries the file still names whose rows could not be read, or were no longer whole.
  int unreadable = 0;
  QStringList accountIds;    // the accounts the fresh store has again
  bool sessionKept = false;  // the account that was signed in still is
  // The account the file named as signed in, when that record was read (it may be one that did
  // not come back), and whether the record was lost with the part that could not be read (so
  // whoever was signed in no longer is).
  QString signedInAccount;
  bool signInUnread = false;
  bool writeFailed = false;  // what was read could not be written into the fresh store
  int recovered() const { return accounts + documents + files; }
};

struct StoreNotice {
  enum class Kind {
    none,
    damagedKeptAside,    // path: the damaged (or empty) file, under its new name
    damagedLeftInPlace,  // path: the damaged (or empty) file; it could not be moved, so no store is open
    readOnly,            // path: the store's file
    full,
    newerSchema,     // path: the store's file, untouched
    folderInTheWay,  // path: a folder that has the store file's name
    // path: the store's file, which another program on this computer holds locked; what it
    // holds is shown, and changes are saved again once that program lets go
    locked,
    lockedUnreadable,  // the same, but the lock keeps even its reading out: no store is open
    failed,
  };
  Kind kind = Kind::none;
  QString path;
  // The file was there but held not one byte: there was nothing left in it to read.
  bool foundEmpty = false;
  StoreRecovery recovery;  // for damagedKeptAside

  // The store in use is a fresh one in place of one kept aside: whatever this computer keeps
  // for the accounts of that one no longer has an account here unless it was recovered.
  bool replacedStore() const { return kind == Kind::damagedKeptAside; }

  // The Arabic sentence for the user; empty for none. It ends with ":" when the file's place
  // follows (shownPath()).
  QString message() const;
  // The file or folder the message names, in the platform's own form; empty when none.
  QString shownPath() const;
  // Both, the path on a line of its own.
  QString text() const;
  // Said when a store found locked can be written again.
  static QString lockReleasedMessage();
};
