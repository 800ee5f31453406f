// Hands the student's activity log to the library screens, which sit below the students'
// area's users and cannot call it themselves: the reader's pages and the file page's finished
// downloads. Installed once at start-up.
#pragma once

void installStudentActivityHooks();
