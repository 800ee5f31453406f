// The English grade header of a grade id, until the curriculum bank answers it: the id is
// normalised as the curriculum does and the header taken from the national blueprint of that
// grade; unknown ids give the sixth primary header.
#pragma once
#include <QString>

QString standInNormalizeGradeId(const QString &gradeId);
QString standInEnglishGradeHeader(const QString &gradeId);
