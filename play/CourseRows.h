#pragma once
// The constant course of every stage, as the designers laid it out.
#include <cstdint>
#include <span>

struct CourseRow {
  std::int8_t potTypeNum, potLandPosition, playLevel, isDoubleDia;
};

// The rows of a course (a stage row's `course`) in order, row 0 first; empty for any other index.
std::span<const CourseRow> CourseRows(int course);
