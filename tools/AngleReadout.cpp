/*
 * Writes atan2 of start's x over end's x, in degrees; equal positive values read 45.
 */
#include "tools/AngleReadout.h"

#include <cmath>
#include <sstream>

void AngleReadout::Update() {
  if (!angleTxt || !start || !end) return;
  const float angle = std::atan2(start->transform().position().x, end->transform().position().x) * 57.29578f;
  std::ostringstream out;
  out << angle;
  angleTxt->text(out.str());
}
