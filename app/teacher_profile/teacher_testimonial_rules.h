// The access rules of the teachers' testimonials.
#pragma once

class CloudRuleSet;

void addTeacherTestimonialRules(CloudRuleSet &rules);
