// model_fuzz_support.h: what the fuzz targets of the model files do around each input: the
// process's blocks reset and the file system opened before the model is loaded, and after it the
// status cleared and the scratch database and every unit closed; and the load stage's queries
// over a model its checks passed. Header only: a fuzz target is built from its one source.
#ifndef TESTS_INTERFACE_FUZZ_MODEL_FUZZ_SUPPORT_H
#define TESTS_INTERFACE_FUZZ_MODEL_FUZZ_SUPPORT_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "helvik/reset.h"
#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "interface/queries.h"
#include "interface/reset.h"
#include "interface/toolkit/reset.h"
#include "interface_toolkit/file_system_support.h"
#include "platform/array.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "vks/mdfile.h"
#include "vks/reset.h"

namespace fuzz_support {

//! The run environment's status, the file system, the results database, the toolkit and the
//! interface reset, the model taken from interface files (IMODE 1) and the file system opened (its
//! messages on the listing): the status of the opening, 0 when it is open.
inline int open_model_files()
{
  shell::SAFE = {};
  vks::reset();
  helvik::reset();
  interface::toolkit::reset_toolkit();
  interface::reset();
  input::EXECTL.IMODE = 1;
  return test_support::open_file_system(test_support::Messages::ON_LISTING);
}

//! After an input: its status cleared, the scratch database and every unit closed.
inline void close_model_files()
{
  shell::SAFE.IERR() = 0;
  vks::MACL02(0);
  platform::close_all_units();
}

//! Aborts, with WHAT and the status N on standard error, unless OK: what a target holds fails.
inline void held(bool OK, const char* WHAT, int N)
{
  if (OK)
    return;
  std::fprintf(stderr, "%s (%d)\n", WHAT, N);
  std::abort();
}

//! Writes to OUT (FORMATTED or not) a record of its own count whose length word (word 1) is
//! LENGTH, whatever its value: its name by CHOICE (GSETMEMB, HIERARCH, HSUPTRAN, RSUPTRAN), then
//! its key 1, the identity's matrix (words 3-18) and two zeros, five lines (records) of four;
//! unformatted, after
//! an IDENT record of level 2 and type 1, so that the file's form is told, each line a record of
//! its 8 name characters and four reals framed by its length, 24, as 4-byte counts.
inline void write_counted_record(std::ostream& OUT, bool FORMATTED, unsigned CHOICE, float LENGTH)
{
  static constexpr const char* NAMES[] = {"GSETMEMB", "HIERARCH", "HSUPTRAN", "RSUPTRAN"};
  const char* name = NAMES[CHOICE % 4];
  const std::array<float, 20> words{LENGTH, 1, 1, 0, 0, 0, 0, 1, 0, 0,
                                    0,      0, 1, 0, 0, 0, 0, 1, 0, 0};
  const auto line = [&](const char* NAME, const float* FOUR) {
    std::array<char, 8> n{};
    n.fill(' ');
    std::memcpy(n.data(), NAME, std::min<std::size_t>(std::strlen(NAME), 8));
    if (FORMATTED) {
      std::array<char, 80> text{};
      std::snprintf(text.data(),
                    text.size(),
                    "%.8s%16.8E%16.8E%16.8E%16.8E\n",
                    n.data(),
                    static_cast<double>(FOUR[0]),
                    static_cast<double>(FOUR[1]),
                    static_cast<double>(FOUR[2]),
                    static_cast<double>(FOUR[3]));
      OUT << text.data();
      return;
    }
    const std::int32_t bytes = 24;
    OUT.write(reinterpret_cast<const char*>(&bytes), sizeof bytes);
    OUT.write(n.data(), 8);
    OUT.write(reinterpret_cast<const char*>(FOUR), 16);
    OUT.write(reinterpret_cast<const char*>(&bytes), sizeof bytes);
  };
  if (!FORMATTED) {
    const std::array<float, 4> ident{2, 1, 0, 0};
    line("IDENT", ident.data());
  }
  for (std::size_t k = 0; k < words.size(); k += 4)
    line(k == 0 ? name : "", words.data() + k);
}

//! While one lives: an end of the process (the program's EXITRC, as a system error of the
//! geometry access ends it with status 1, "***** SYSTEM ERROR IN ROUTINE: GEOCUR *****") is a
//! failure of the input, which aborts with its cause on standard error for the fuzzer to report
//! with the input. A refusal of a model returns its status; nothing a model file holds may end the
//! process. The guard is registered with the first input, after libFuzzer's own handler of an
//! exit, so that it runs before that one.
class EndOfProcessHeld {
public:
  EndOfProcessHeld()
  {
    if (!state().registered)
      state().registered = std::atexit(ended) == 0;
    state().running = true;
  }
  ~EndOfProcessHeld() { state().running = false; }
  EndOfProcessHeld(const EndOfProcessHeld&) = delete;
  EndOfProcessHeld& operator=(const EndOfProcessHeld&) = delete;

private:
  struct State {
    bool registered = false;
    bool running = false;
  };
  static State& state()
  {
    static State s;
    return s;
  }
  static void ended()
  {
    if (!state().running)
      return;
    std::fputs("an input ended the process (a system error, status 1, or a stop)\n", stderr);
    std::abort();
  }
};

//! The queries of the load stage's set-up of every occurrence (structure_loads.cpp, the member
//! loop), on a loaded model its checks passed: each status held (a system error of the geometry
//! access ends the process, which the fuzzer reports).
inline void walk_as_the_load_stage()
{
  int NTYPES = 0;
  interface::GEONTY(NTYPES);
  for (int ITYPIX = 1; ITYPIX <= NTYPES; ++ITYPIX) {
    int ISETYP = 0, NSEL = 0, NBELM = 0, NNOD = 0, NLOAD = 0;
    interface::GEOSEL(ITYPIX, ISETYP, NSEL, NBELM, NNOD, NLOAD);
    for (int IOCC = 1; IOCC <= NSEL; ++IOCC) {
      interface::GEOCUR(ITYPIX, IOCC);
      for (int IEL = 1; IEL <= NBELM; ++IEL) {
        int IELX = 0, ITYP = 0, NENOD = 0;
        std::array<int, 27> NODES{};
        interface::GEOELE(IEL, IELX, ITYP, NENOD, NODES);
        if (ITYP != interface::BEAM_ELEMENT)
          continue;
        std::array<int, 1> GEONO{};
        int NVAL = 0;
        int IERR = 0;
        interface::QEFGF1("GEONO", IEL, 1, NVAL, GEONO, IERR);
        held(IERR >= 0, "a model the checks passed fails in QEFGF1", IERR);
        float DIAM = 0.f, AREA = 0.f;
        platform::FixedText<8> SECTYP;
        if (NVAL >= 1 && GEONO[0] >= 1)
          interface::GEOSEC(GEONO[0], DIAM, AREA, SECTYP.chars());
        std::array<float, 6> ends{};
        float BLEN = 0.f;
        interface::QEFBLN(IEL, BLEN, platform::View2<float>(ends.data(), 3, 2), IERR);
        held(IERR == 0, "a model the checks passed fails in QEFBLN", IERR);
        int ICON = 0, IVAL = 0, ISTAT = 0;
        interface::GEOCON(IEL, 2, ICON, IVAL, ISTAT);
        held(ISTAT == 0, "a model the checks passed fails in GEOCON", ISTAT);
        std::array<float, 200> values{};
        int NDATA = 0;
        // A property list of other entries than selectors is the program's limit, not damage:
        // GETCAT's own refusal, whose status is not held here.
        interface::GETCAT(ICON, "SPROHYDR", values, 200, NDATA, IERR);
      }
      for (int INOD = 1; INOD <= NNOD; ++INOD) {
        int INODX = 0;
        std::array<float, 3> XYZ{};
        interface::GEONOD(INOD, INODX, XYZ);
      }
    }
  }
}

} // namespace fuzz_support

#endif // TESTS_INTERFACE_FUZZ_MODEL_FUZZ_SUPPORT_H
