// What a read of the groups ledger found, and what a write made of it.
#pragma once
#include <QList>
#include <QString>

#include "teacher_groups/teacher_group.h"

struct TeacherGroupsLedger {
  QList<TeacherGroup> groups;
  // Groups or students holding a value that could not be read this time: read with that
  // field's default (an entry that is no group at all is skipped), their text kept aside in the
  // preferences (never deleted) so the next save does not lose the value.
  int keptAside = 0;
  // Groups stored under the id of a group before them: left out of the list, their whole text
  // kept aside with the others (the first group of each id stays).
  int duplicatesKeptAside = 0;
  // The stored text was no ledger at all (not JSON, not a list): kept aside whole.
  bool wholeKeptAside = false;
  // The ledger was stored as a JSON list rather than as its text: kept aside whole, its groups
  // read and written back as text.
  bool storedFormKeptAside = false;

  // The Arabic sentence a screen shows about what was kept aside; empty when nothing was.
  QString keptAsideNotice() const;
};

struct TeacherGroupsSaveResult {
  // False when the preference file could not be written (the change stays in memory and the
  // next successful write keeps it).
  bool written = false;
  // The whole ledger as it stands after the write, with every other writer's changes: a screen
  // holding the groups adopts this list.
  QList<TeacherGroup> groups;
};
