// direct_sea_setup.h: the set-up the direct-summation benchmarks share: the process as the load
// stage of a time-domain run leaves it (units and scratch files open, one simulated sea of one
// direction, the member tables of one member type) and a member as the member loop leaves it.
#ifndef BENCH_DIRECT_SEA_SETUP_H
#define BENCH_DIRECT_SEA_SETUP_H

#include <array>

namespace bench {

//! The sea of a benchmark: Pierson-Moskowitz, one direction, seed 1; z from the sea floor; m, s.
struct DirectSea {
  float depth = 0.0f; // water depth
  float tcut = 0.0f;  // cut-off period
  float hs = 0.0f;    // significant wave height
  float tz = 0.0f;    // zero up-crossing period (also the period the segmentation takes)
  float mexp = 0.0f;  // 2^MEXP samples
  float dt = 0.0f;    // time between samples and between load steps
  float heading = 0.0f;
  float start = 0.0f; // time of the first load step
  int nstep = 0;      // load steps
};

//! The process as the load stage of a time-domain run leaves it for the sea; the listing
//! goes to /dev/null. ok is false when the set-up failed. The destructor closes what it opened.
struct DirectSeaSetup {
  explicit DirectSeaSetup(const DirectSea& sea);
  ~DirectSeaSetup();
  DirectSeaSetup(const DirectSeaSetup&) = delete;
  DirectSeaSetup& operator=(const DirectSeaSetup&) = delete;
  bool ok = false;
};

//! The member from A to B (z from the floor) as the member loop leaves it: D 1 m, its axes those
//! of a vertical member (axis 2 along it; the loads' own work is the same whatever the axes).
void vertical_member(std::array<float, 3> A, std::array<float, 3> B);

} // namespace bench

#endif // BENCH_DIRECT_SEA_SETUP_H
