/*
 * Builds one rule set by passing it through each area's add function in turn, then hands the
 * finished set to CloudRules.
 */
#include "shell/app_access_rules.h"

#include "academy/teacher_app_passcode.h"
#include "assignments/assignment_access_rules.h"
#include "booking/booking_access_rules.h"
#include "community/community_access_rules.h"
#include "library/catalogue_access_rules.h"
#include "online_exams/online_exam_access_rules.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/commit_receipts.h"
#include "shell/notification_access_rules.h"
#include "shell/usage_counter_access_rules.h"
#include "students/student_access_rules.h"
#include "teacher_accounts/teacher_access_rules.h"
#include "teacher_profile/teacher_testimonial_rules.h"

CloudRuleSet appAccessRules() {
  CloudRuleSet rules;
  // A new area needs its own call in this list as well as its include. Without the call its rules
  // never enter the set, and requests for its collections stay refused.
  addTeacherAccessRules(rules);
  addStudentAccessRules(rules);
  addCatalogueAccessRules(rules);
  addUsageCounterAccessRules(rules);
  addNotificationAccessRules(rules);
  addOnlineExamAccessRules(rules);
  addCommunityAccessRules(rules);
  addTeacherTestimonialRules(rules);
  addBookingAccessRules(rules);
  addAssignmentAccessRules(rules);
  teacher_app_passcode::addAccessRules(rules);
  commit_receipts::addAccessRule(rules);
  return rules;
}

void installAppAccessRules() { CloudRules::install(appAccessRules()); }
