// Who may touch the coded assignments in the cloud. An assignment
// ("interactive_assignments/{code}") is created once, by the account it names as teacherUid
// (a guest teacher's anonymous one too), under a code of the fixed form; nobody changes,
// replaces or removes it afterwards, so a clash of codes never overwrites another teacher's
// assignment. Any account reads one by its code (that is how a student joins); nobody lists
// them. Its results ("interactive_assignments/{code}/results/{id}") are created once each,
// under the submitter's own key ("uid_" + the account's id, in the id and in submitterKey),
// only beneath an assignment that exists; nobody changes or removes one. All results are read
// by the assignment's owner only; a submitter reads its own.
#pragma once

class CloudRuleSet;

void addAssignmentAccessRules(CloudRuleSet &rules);
