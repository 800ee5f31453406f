// The academy link ("https://<web host>/t/<slug>", a student's code under "?sc=") and what a
// student types to reach an academy: a slug, a teacher's document id or a whole link, and a
// student code in any spelling. What is typed or taken from a link is checked before it names a
// document: a slug or an id of letters, digits and dashes, a code of the code's own letters.
#pragma once
#include <QString>
#include <QUrl>
#include <optional>

namespace academy_link {
inline constexpr int kSlugMaxChars = 64;
inline constexpr int kCodeMaxChars = 40;

struct JoinInput {
  QString code;  // normalised; empty when none was typed or carried
  QString slug;  // as typed or found in the link, not lower-cased
};

// A typed link-or-slug and a typed code: the link's "sc" (or "studentCode") fills an empty typed
// code; the slug follows "t" or "app" in the link's path, else its last segment.
JoinInput parseJoinInput(const QString &input, const QString &code);
// Read as a pasted code (student_portal_code.h): upper case, no white space, "ST-" in front, a
// full code's secret in its one form.
QString normalizeStudentCode(const QString &typed);
// True for 1..64 letters, digits and dashes (a slug, or a teacher's document id).
bool isSafeSlug(const QString &slug);
// True for a normalised code of at most 40 letters, digits and dashes.
bool isSafeCode(const QString &code);
// The academy link of a slug, without a code; "/t/<slug>" when the deployment names no host.
QString appUrl(const QString &slug);
// Without a host: what the teacher is told where the link is shown, shared or opened (the
// setting that makes it, and that what goes out now opens nothing); nullopt with a host.
std::optional<QString> missingHostNotice(const QString &link);
// A teacher-given address (live class, video, note) as a link to open: https only, with a host.
QUrl safeWebLink(const QString &text);
}  // namespace academy_link
