// superelement_types.cpp: the superelement types and indices named by the member cards, and the
// types left out by the SELI cards, against the superelements of the structure; and the sets the
// member cards of a structure on cards name.
#include "input/superelement_types.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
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
constexpr std::string_view MODEL_FMT = "(/'    *** ERROR: SUPERELEMENT TYPE ',A,' ON CARD TYPE ',A,' IS NOT A TYPE OF THE STRUCTURE: THE MODEL HAS NO ELEMENTS OF THAT TYPE, ONLY OF ',A,' ***')";
constexpr std::string_view INDEX_ON_CARDS_FMT = "(/'    *** ERROR: SUPERELEMENT INDEX ',A,' OF TYPE ',A,' ON CARD TYPE ',A,' NAMES NO SUPERELEMENT OF THE STRUCTURE: A STRUCTURE ON CARDS IS TYPE 0, INDEX 1 ***')";
constexpr std::string_view INDEX_MODEL_FMT = "(/'    *** ERROR: SUPERELEMENT INDEX ',A,' OF TYPE ',A,' ON CARD TYPE ',A,' NAMES NO SUPERELEMENT OF THE STRUCTURE: TYPE ',A,' HAS ',A,' (THE MODEL HAS ',A,') ***')";
constexpr std::string_view SET_ON_CARDS_FMT = "(/'    *** ERROR: SET ',A,' ON CARD TYPE ',A,' IS NOT DEFINED: A STRUCTURE ON CARDS HAS NO SETS ***')";
constexpr std::string_view FROM_ON_CARDS_FMT = "(/'    *** ERROR: MEMBER FROM ',A,' ON CARD TYPE ',A,' NAMES A SET, AS EVERY MEMBER FROM BELOW 1 DOES: A STRUCTURE ON CARDS HAS NO SETS ***')";
// clang-format on
constexpr std::string_view NUMBER_FMT = "(I11)";

//! How the load stage turns a list's superelement type and index into the integers it compares
//! with the occurrence it walks (the member flags, the leg permeability, the excluded types): the
//! value plus 0.1 truncated, the value truncated, or the nearest integer. A whole number gives
//! the same under each; a fraction (possible in the record form) does not.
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

//! The whole number that value V names: the value when it is whole (a card gives a whole
//! number), else the number the load stage takes of the fraction (a record may give one).
int named(float V, Conversion C)
{
  return V == std::trunc(V) ? nint_of(V) : converted(V, C);
}

//! The digits of N without the blanks before them.
std::string number_text(int N)
{
  platform::FixedText<11> T;
  platform::write_internal(T.chars(), NUMBER_FMT, N);
  const std::string_view S = T.trimmed();
  return std::string(S.substr(std::min(S.find_first_not_of(' '), S.size())));
}

class Check {
public:
  Check(std::span<const SuperelementType> TYPES, bool ON_CARDS, bool& LOGERR)
    : types_(TYPES)
    , on_cards_(ON_CARDS)
    , LOGERR_(LOGERR)
  {}

  //! The types and indices of the entries of list L, in columns TYPE_COLUMN and INDEX_COLUMN,
  //! named on cards KEY.
  template<class List>
  void list(const List& L, int TYPE_COLUMN, int INDEX_COLUMN, Conversion C, std::string_view KEY)
  {
    std::vector<int> types;                   // once for each type of the list
    std::vector<std::pair<int, int>> indices; // once for each type and index
    for (int K = 1; K <= L.count; ++K) {
      const SuperelementType* T = type_of(L(K, TYPE_COLUMN), C, KEY, types);
      if (T == nullptr)
        continue;
      const float V = L(K, INDEX_COLUMN);
      const int INDEX = named(V, C);
      if ((INDEX >= 1 && INDEX <= T->occurrences && converted(V, C) == INDEX) ||
          std::ranges::find(indices, std::pair(T->type, INDEX)) != indices.end())
        continue;
      indices.emplace_back(T->type, INDEX);
      const std::string I = number_text(INDEX);
      const std::string TYPE = number_text(T->type);
      if (on_cards_)
        summary_error(LOGERR_, 2, INDEX_ON_CARDS_FMT, I, TYPE, KEY);
      else
        summary_error(
          LOGERR_, 2, INDEX_MODEL_FMT, I, TYPE, KEY, TYPE, occurrences_text(*T), types_text());
      found_ = true;
    }
  }

  //! The types left out by the SELI cards, compared as the load stage compares them.
  void excluded()
  {
    std::vector<int> types;
    const int N = std::clamp(GEOINP.NSELI, 0, GEOINP.SELI.size());
    for (int K = 1; K <= N; ++K)
      type_of(GEOINP.SELI(K), Conversion::plus_tenth, "SELI", types);
  }

  bool found() const { return found_; }

private:
  //! The type of the structure that value V names, converted by C; none when V names no type of
  //! the structure, or one the load stage takes for another, and then an error line naming KEY
  //! and the type unless LISTED (the types of KEY listed so far) holds it.
  const SuperelementType* type_of(float V,
                                  Conversion C,
                                  std::string_view KEY,
                                  std::vector<int>& LISTED)
  {
    const int TYPE = named(V, C);
    const auto T = std::ranges::find(types_, TYPE, &SuperelementType::type);
    if (T != types_.end() && converted(V, C) == TYPE)
      return &*T;
    if (std::ranges::find(LISTED, TYPE) == LISTED.end()) {
      LISTED.push_back(TYPE);
      if (on_cards_)
        summary_error(LOGERR_, 2, ON_CARDS_FMT, number_text(TYPE), KEY);
      else
        summary_error(LOGERR_, 2, MODEL_FMT, number_text(TYPE), KEY, types_text());
      found_ = true;
    }
    return nullptr;
  }

  //! The indices of the occurrences of T: "INDEX 1", or "INDICES 1 TO n".
  static std::string occurrences_text(const SuperelementType& T)
  {
    if (T.occurrences == 1)
      return "INDEX 1";
    return "INDICES 1 TO " + number_text(T.occurrences);
  }

  //! The types of the structure: "TYPE t", or "TYPES t1, t2, ...".
  std::string types_text() const
  {
    std::string S = types_.size() == 1 ? "TYPE " : "TYPES ";
    for (std::size_t K = 0; K < types_.size(); ++K)
      S += (K > 0 ? ", " : "") + number_text(types_[K].type);
    return S;
  }

  std::span<const SuperelementType> types_;
  bool on_cards_;
  bool& LOGERR_;
  bool found_ = false;
};

//! The entries of list L, named on cards KEY, that name a set: a member-from below 1 (converted
//! by C as the load stage converts it) asks the model for the set of the entry's name. Each name
//! is listed once for KEY, and each member-from of an entry without a name.
template<class List>
bool sets_named(const List& L, Conversion C, std::string_view KEY, bool& LOGERR)
{
  bool found = false;
  std::vector<std::pair<std::string, int>> listed; // name, or blank and member-from
  for (int K = 1; K <= L.count; ++K) {
    if (converted(L(K, RANGE_FROM), C) >= 1)
      continue;
    const int FROM = named(L(K, RANGE_FROM), C); // as given
    found = true;
    const std::string_view NAME = L.name(K).trimmed();
    std::pair<std::string, int> WHAT(NAME, NAME.empty() ? FROM : 0);
    if (std::ranges::find(listed, WHAT) != listed.end())
      continue;
    listed.push_back(std::move(WHAT));
    if (NAME.empty())
      summary_error(LOGERR, 2, FROM_ON_CARDS_FMT, number_text(FROM), KEY);
    else
      summary_error(LOGERR, 2, SET_ON_CARDS_FMT, NAME, KEY);
  }
  return found;
}

} // namespace

bool sets_on_cards(bool& LOGERR)
{
  const MEMLST_Block& M = MEMLST;
  // In the order of the keyword tables; each list converted as the load stage converts it.
  bool found = sets_named(M.ELIM, Conversion::plus_tenth, "ELIM", LOGERR);
  found |= sets_named(M.FLOO, Conversion::plus_tenth, "FLOO", LOGERR);
  found |= sets_named(M.COND, Conversion::nearest, "COND", LOGERR);
  found |= sets_named(M.SPEC, Conversion::plus_tenth, "SPEC/SPEX", LOGERR);
  found |= sets_named(M.CDIR, Conversion::plus_tenth, "CDIR/CDIX", LOGERR);
  found |= sets_named(M.MEMG, Conversion::plus_tenth, "MEMG", LOGERR);
  found |= sets_named(M.CDWN, Conversion::plus_tenth, "CDWN", LOGERR);
  found |= sets_named(M.XMPRT, Conversion::plus_tenth, "MPRT", LOGERR);
  found |= sets_named(M.MEMS, Conversion::plus_tenth, "MEMS", LOGERR);
  return found;
}

bool unknown_superelements(std::span<const SuperelementType> TYPES, bool ON_CARDS, bool& LOGERR)
{
  const MEMLST_Block& M = MEMLST;
  Check C(TYPES, ON_CARDS, LOGERR);
  // In the order of the keyword tables, each list converted as the load stage converts it.
  C.list(M.ELIM, RANGE_TYPE, RANGE_INDEX, Conversion::truncation, "ELIM");
  C.list(M.FLOO, RANGE_TYPE, RANGE_INDEX, Conversion::truncation, "FLOO");
  C.list(M.LEG, LEG_TYPE, LEG_INDEX, Conversion::plus_tenth, "LEG");
  C.list(M.OVLP, OVLP_TYPE, OVLP_INDEX, Conversion::plus_tenth, "OVLP");
  C.excluded();
  C.list(M.COND, RANGE_TYPE, RANGE_INDEX, Conversion::nearest, "COND");
  C.list(M.SPEC, RANGE_TYPE, RANGE_INDEX, Conversion::plus_tenth, "SPEC/SPEX");
  C.list(M.CDIR, RANGE_TYPE, RANGE_INDEX, Conversion::plus_tenth, "CDIR/CDIX");
  C.list(M.MEMG, RANGE_TYPE, RANGE_INDEX, Conversion::truncation, "MEMG");
  C.list(M.CDWN, RANGE_TYPE, RANGE_INDEX, Conversion::truncation, "CDWN");
  C.list(M.XMPRT, RANGE_TYPE, RANGE_INDEX, Conversion::plus_tenth, "MPRT");
  C.list(M.MEMS, RANGE_TYPE, RANGE_INDEX, Conversion::truncation, "MEMS");
  return C.found();
}

} // namespace input
