// coefficients_support.h: helpers of the coefficient-rule tests of the member loads: every
// process-wide block back to its start, the listing captured on unit 6, and an Airy wave and
// a member set up as the wave stage and the member loop leave them.
#ifndef TESTS_LOADS_COEFFICIENTS_SUPPORT_H
#define TESTS_LOADS_COEFFICIENTS_SUPPORT_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace coefficients_test {

//! The analysis blocks, the wave tables and state, the loads blocks, the page state (60-line
//! pages) and the print level (0) back to their start-of-run values.
void reset_all();

//! Fixture: reset_all, then the listing on unit 6 in a fresh folder; text() reads it back.
class CoefficientTest : public test_support::ListingTest {
protected:
  void SetUp() override;
  //! The listing lines with their trailing blanks removed.
  std::vector<std::string> trimmed_lines();
  //! The whole listing as one text, lines joined by '\n'.
  std::string text();
};

//! Wave 1 as an Airy wave of height H and period T at depth DEPTH (deep-water mark when
//! k DEPTH > 10), heading HEADING degrees, made current in WAVSTA at time 0 with global axes,
//! kinematics factors 1.
void airy_wave(float H, float T, float DEPTH, float HEADING = 0.0f);

//! The member's rotation (global to member axes) set in MEMBER.ROTM and in WAVSTA.ROTM for a
//! vertical member: member axis (2) = global z, axis 1 = global x, axis 3 = -global y.
void vertical_member();

} // namespace coefficients_test

#endif // TESTS_LOADS_COEFFICIENTS_SUPPORT_H
