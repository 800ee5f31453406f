#pragma once

enum class SchoolType { government };
