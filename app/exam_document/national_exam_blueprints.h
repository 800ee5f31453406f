// The constant blueprints of the national ("government") exam of the nine grades.
#pragma once
#include <QMap>
#include <QString>

#include "exam_document/exam_blueprint.h"

QMap<QString, ExamBlueprint> buildNationalExamBlueprints();
