// superelement_types.cpp: the superelement types named by the member cards against the types of
// the structure.
#include "input/superelement_types.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "input/blocks/convert.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/memlst.h"
#include "platform/recio.h"
#include "platform/text.h"

#include "input/summary.h"

namespace input {

namespace {

// clang-format off
constexpr std::string_view ON_CARDS_FMT = "(/'    *** ERROR: SUPERELEMENT TYPE ',A,' ON CARD TYPE ',A,' IS NOT A TYPE OF THE STRUCTURE: A STRUCTURE ON CARDS IS TYPE 0 ***')";
constexpr std::string_view MODEL_FMT = "(/'    *** ERROR: SUPERELEMENT TYPE ',A,' ON CARD TYPE ',A,' IS NOT A TYPE OF THE STRUCTURE: THE MODEL HAS NO ELEMENTS OF THAT TYPE ***')";
// clang-format on
constexpr std::string_view TYPE_FMT = "(I11)";

//! How the load stage turns a list's superelement type into the integer it compares with the
//! type it walks (the member flags, the leg permeability): the value plus 0.1 truncated, the
//! value truncated, or the nearest integer. A whole number gives the same under each; a fraction
//! (possible in the record form) does not.
enum class Conversion { plus_tenth, truncation, nearest };

int converted(float V, Conversion C)
{
  switch (C) {
  case Conversion::plus_tenth:
    return int_of(V);
  case Conversion::truncation:
    return trunc_of(V);
  case Conversion::nearest:
    return nint_of(V);
  }
  return 0;
}

//! One superelement type written by TYPE_FMT into T, and the digits without the blanks before
//! them.
std::string_view type_text(platform::FixedText<11>& T, int TYPE)
{
  platform::write_internal(T.chars(), TYPE_FMT, TYPE);
  const std::string_view S = T.trimmed();
  return S.substr(std::min(S.find_first_not_of(' '), S.size()));
}

class Check {
public:
  Check(std::span<const int> TYPES, bool ON_CARDS, bool& LOGERR)
    : types_(TYPES.begin(), TYPES.end())
    , on_cards_(ON_CARDS)
    , LOGERR_(LOGERR)
  {
    const int N = std::clamp(GEOINP.NSELI, 0, GEOINP.SELI.size());
    for (int K = 1; K <= N; ++K)
      types_.push_back(int_of(GEOINP.SELI(K))); // as the load stage compares them
  }

  //! The types of COUNT entries, column COLUMN of list L, named on cards KEY.
  template<class List>
  void list(const List& L, int COLUMN, Conversion C, std::string_view KEY)
  {
    std::vector<int> listed; // once for each type of the list
    for (int K = 1; K <= L.count; ++K) {
      // The type the card gives, which the load stage must take as that type: the value plus
      // 0.1 truncated took -1 for 0. A card gives a whole number; a record may give a fraction,
      // whose type is the one the load stage takes.
      const float V = L(K, COLUMN);
      const int TYPE = V == std::trunc(V) ? nint_of(V) : converted(V, C);
      const bool had = std::ranges::find(types_, TYPE) != types_.end();
      if ((had && converted(V, C) == TYPE) || std::ranges::find(listed, TYPE) != listed.end())
        continue;
      listed.push_back(TYPE);
      platform::FixedText<11> T;
      summary_error(LOGERR_, 2, on_cards_ ? ON_CARDS_FMT : MODEL_FMT, type_text(T, TYPE), KEY);
      found_ = true;
    }
  }

  bool found() const { return found_; }

private:
  std::vector<int> types_;
  bool on_cards_;
  bool& LOGERR_;
  bool found_ = false;
};

} // namespace

bool unknown_superelement_types(std::span<const int> TYPES, bool ON_CARDS, bool& LOGERR)
{
  const MEMLST_Block& M = MEMLST;
  Check C(TYPES, ON_CARDS, LOGERR);
  // In the order of the keyword tables, each list converted as the load stage converts it.
  C.list(M.ELIM, RANGE_TYPE, Conversion::truncation, "ELIM");
  C.list(M.FLOO, RANGE_TYPE, Conversion::truncation, "FLOO");
  C.list(M.LEG, LEG_TYPE, Conversion::plus_tenth, "LEG");
  C.list(M.OVLP, OVLP_TYPE, Conversion::plus_tenth, "OVLP");
  C.list(M.COND, RANGE_TYPE, Conversion::nearest, "COND");
  C.list(M.SPEC, RANGE_TYPE, Conversion::plus_tenth, "SPEC/SPEX");
  C.list(M.CDIR, RANGE_TYPE, Conversion::plus_tenth, "CDIR/CDIX");
  C.list(M.MEMG, RANGE_TYPE, Conversion::truncation, "MEMG");
  C.list(M.CDWN, RANGE_TYPE, Conversion::truncation, "CDWN");
  C.list(M.XMPRT, RANGE_TYPE, Conversion::plus_tenth, "MPRT");
  C.list(M.MEMS, RANGE_TYPE, Conversion::truncation, "MEMS");
  return C.found();
}

} // namespace input
