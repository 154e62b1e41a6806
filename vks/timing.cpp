// timing.cpp: TIMS00, the real-clock, CPU and channel times of the run.
#include "vks/timing.h"

#include <string_view>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "shell/safe.h"

namespace vks {

namespace {

constexpr double DAY_SECONDS = 86400.0;
constexpr std::string_view TIMES_FMT =
  "(' REAL TIME:',F12.3,' SEC.   CPU TIME:',F12.3,' SEC.   I/O TIME:',F12.3,' SEC.')";

// The clock reading of the previous call and the days passed since the first one.
struct Tims00State {
  bool started = false;
  double last = 0.0;
  double days = 0.0;
};
Tims00State tims00;

} // namespace

void reset_tims00()
{
  tims00 = {};
}

void TIMS00(float& CLOCK, float& CPU, float& CHAN, int MODE)
{
  if (MODE < 0 || MODE > 3)
    return;
  const double now = platform::wall_seconds_since_midnight();
  if (tims00.started && now < tims00.last)
    tims00.days += 1.0; // midnight passed since the previous call
  tims00.started = true;
  tims00.last = now;
  const float clock = static_cast<float>(now + tims00.days * DAY_SECONDS);
  const float cpu = static_cast<float>(platform::cpu_seconds());
  const float chan = 0.0f;
  if (MODE == 0 || MODE == 2) {
    CLOCK = clock;
    CPU = cpu;
    CHAN = chan;
  } else {
    CLOCK = clock - CLOCK;
    CPU = cpu - CPU;
    CHAN = chan - CHAN;
  }
  if (MODE >= 2 && shell::SAFE.listing_unit() > 0)
    platform::write(shell::SAFE.listing_unit(), TIMES_FMT, CLOCK, CPU, CHAN);
}

} // namespace vks
