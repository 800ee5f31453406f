// The remedial card of a student's result: how many questions need work, with the drill of
// exactly those questions and the personal remedial worksheet as a PDF.
#pragma once

struct OnlineExamData;
struct OnlineExamSubmission;
class QWidget;

namespace online_exam_remedial_card {
// Null when the attempt has no wrong or unanswered question by the answer test (whatever its
// stored counts say).
QWidget *build(const OnlineExamData &exam, const OnlineExamSubmission &submission, QWidget *parent);
}  // namespace online_exam_remedial_card
