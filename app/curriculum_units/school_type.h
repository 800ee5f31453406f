#pragma once

// language: a language school, whose exams are set at the advanced level.
enum class SchoolType { government, language };
