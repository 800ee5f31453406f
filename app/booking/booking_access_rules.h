// The access rules of the bookings: the requests under each teacher, their public look-up
// records, the receipts, the platform's payment accounts and the reports about teachers.
#pragma once

class CloudRuleSet;

void addBookingAccessRules(CloudRuleSet &rules);
