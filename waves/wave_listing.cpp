// wave_listing.cpp: the wave-characteristics table of the deterministic set-up.
#include "waves/wave_listing.h"

#include <string_view>

#include "platform/recio.h"
#include "shell/lispag.h"

namespace waves {

namespace {

constexpr int LISTING = 6;

// clang-format off
constexpr std::string_view TITLE_FMT = "(/' D E T E R M I N I S T I C   W A V E  ',' C H A R A C T E R I S T I C S :'///)";
constexpr std::string_view HEADER_FMT = "(/'                 WAVE     WAVE                        ','   DEPTH TO    WAVE HEIGHT TO    WAVE       WAVE      ','HALF WAVE   HALF WAVE'/' WAVE   WAVE     PERIOD   PERIOD    WAVE       WAVE   ','  WAVE LENGTH    WAVE LENGTH    CREST      TROUGH     ',' DURATION    DURATION'/'  NO   THEORY    ACTUAL  APPARENT  HEIGHT     LENGTH  ','     RATIO          RATIO      ELEVATION   ELEVATION  ','   CREST       TROUGH'/)";
constexpr std::string_view ROW_FMT = "(1X,I3,1X,A10,F8.2,9X,3G12.4,G14.4,4G12.4)";
constexpr std::string_view ROW_APPARENT_FMT = "(1X,I3,1X,A10,2F8.2,1X,3G12.4,G14.4,4G12.4)";
constexpr std::string_view CALM_FMT = "(1X,I3,1X,' CALM SEA ')";

// The height and its limit in six significant digits, as the cards write them: with four a
// height just above its limit printed the limit's figure twice (15601 in 20000: 0.1560E+05).
constexpr std::string_view WARNING_FMT = "(/'*** WARNING ***: WAVE HEIGHT',G13.6,'(IWAVE= ',I4,')',' EXCCEDS HEIGHT OF BREAKING WAVE ',G13.6/A)";
constexpr std::string_view EXCEEDED_FMT = "(/'     WAVE HEIGTH ',G13.6,'(IWAVE= ',I4,')',' EXCCEDS HEIGHT OF BREAKING WAVE ',G13.6/A)";
constexpr std::string_view DEEP_TEXT = "     WHICH IS  0.142 TIMES WAVE LENGTH (DEEP WATER BREAKING LIMIT, AIRY THEORY)";
constexpr std::string_view SHALLOW_TEXT = "     WHICH IS  0.78  TIMES WATER DEPTH (SHALLOW WATER BREAKING LIMIT)";
constexpr std::string_view FINITE_TEXT = "     WHICH IS  0.142 TIMES WAVE LENGTH (FINITE WATER DEPTH BREAKING LIMIT, ACTUAL WAVE THEORY)";

constexpr std::string_view FAILURE_FMT = "(/' *** WARNING FROM SEAD83'/'     ERROR FLAG = ',I5//'        WAVE INDEX  : IWAVE = ',I10/'        WAVE PERIOD : T     = ',G10.4/'        WAVE HEIGTH : H     = ',G10.4/'        THEORY FLAG : ITHEO= ',I10/)";
constexpr std::string_view UNKNOWN_THEORY_FMT = "('     UNKNOWN THEORY FLAG, ITHEO=',I7)";
constexpr std::string_view APPARENT_FAILED_FMT = "('     NOT ABLE TO CALCULATE APPARENT WAVE PERIOD USING',' CURRENT TABLE WITH INDEX',I3,', AND WAVELENGTH ',G12.4)";
constexpr std::string_view HALF_PERIOD_FAILED_FMT = "('     NOT ABLE TO CALCULATE HALF WAVE PERIOD '/'     ERROR RETURN FROM SUBROUTINE T2CT2T, IER =',I3)";
constexpr std::string_view PROFILE_FAILED_FMT = "('     ERROR RETURN FROM SUBROUTINE INLCUR, IER =',I3/'     ERROR IN SPECIFICATION OF CURRENT NO ',I3)";
constexpr std::string_view CHECK_FMT = "('     CHECK YOUR INPUT PARAMETERS ')";

constexpr std::string_view SUMMARY_FMT = "(/'*** WARNING ***:',' NUMBER OF WAVES WHERE HEIGHT OF BREAKING WAVE ',' IS EXCEEDED = ',I10/' RESULTS FOR THESE WAVES SHOULD BE INTERPRETED WITH CARE.'/' PROGRAM MAY FAIL WHEN PARAMETERS ARE OUTSIDE LEGAL RANGE.'/)";
constexpr std::string_view ERROR_RETURN_FMT = "(/' *** ERROR RETURN FROM SEAD83'/'     ERROR FLAG = ',I5//'     NUMBER OF WAVES WITH ERROR = ',I10/)";
// clang-format on

std::string_view limit_text(BreakingLimit KIND)
{
  switch (KIND) {
  case BreakingLimit::DEEP_WATER:
    return DEEP_TEXT;
  case BreakingLimit::SHALLOW_WATER:
    return SHALLOW_TEXT;
  case BreakingLimit::FINITE_DEPTH:
    break;
  }
  return FINITE_TEXT;
}

void list_header()
{
  platform::write(LISTING, HEADER_FMT);
}

} // namespace

void list_wave_title()
{
  platform::write(LISTING, TITLE_FMT);
  list_header();
  shell::LINCNT(10);
}

void list_wave_row(int IWAVE,
                   std::string_view NAME,
                   bool APPARENT,
                   float ACTUAL,
                   float T,
                   float H,
                   float L,
                   float DEPTH,
                   float CREST,
                   float TROUGH,
                   float TC,
                   float TT)
{
  const float DEPTH_RATIO = DEPTH / L;
  const float HEIGHT_RATIO = H / L;
  if (APPARENT) {
    platform::write(LISTING,
                    ROW_APPARENT_FMT,
                    IWAVE,
                    NAME,
                    ACTUAL,
                    T,
                    H,
                    L,
                    DEPTH_RATIO,
                    HEIGHT_RATIO,
                    CREST,
                    TROUGH,
                    TC,
                    TT);
  } else {
    platform::write(
      LISTING, ROW_FMT, IWAVE, NAME, T, H, L, DEPTH_RATIO, HEIGHT_RATIO, CREST, TROUGH, TC, TT);
  }
  shell::LINCNT(1);
}

void list_calm_row(int IWAVE)
{
  platform::write(LISTING, CALM_FMT, IWAVE);
  shell::LINCNT(1);
}

void list_breaking_warning(BreakingLimit KIND, float H, int IWAVE, float LIMIT)
{
  platform::write(LISTING, WARNING_FMT, H, IWAVE, LIMIT, limit_text(KIND));
  shell::LINCNT(3);
}

void list_wave_failure(const WaveFailure& F)
{
  shell::LINCNT(10);
  platform::write(LISTING, FAILURE_FMT, F.CODE, F.IWAVE, F.T, F.H, F.ITHEO);
  switch (F.CODE) {
  case -2:
  case -3:
  case -4: {
    const BreakingLimit KIND = F.CODE == -2   ? BreakingLimit::DEEP_WATER
                               : F.CODE == -3 ? BreakingLimit::SHALLOW_WATER
                                              : BreakingLimit::FINITE_DEPTH;
    platform::write(LISTING, EXCEEDED_FMT, F.H, F.IWAVE, F.LIMIT, limit_text(KIND));
    shell::LINCNT(3);
    break;
  }
  case -5:
    platform::write(LISTING, UNKNOWN_THEORY_FMT, F.ITHEO);
    shell::LINCNT(1);
    break;
  case -6:
    platform::write(LISTING, APPARENT_FAILED_FMT, F.ICUR, F.L0);
    shell::LINCNT(1);
    break;
  case -7:
    platform::write(LISTING, HALF_PERIOD_FAILED_FMT, F.STATUS);
    shell::LINCNT(2);
    break;
  case -8:
    platform::write(LISTING, PROFILE_FAILED_FMT, F.STATUS, F.ICUR);
    shell::LINCNT(2);
    break;
  default: // -1: the failing routine listed its reason
    break;
  }
  shell::LINCNT(10);
  platform::write(LISTING, CHECK_FMT);
  shell::LINCNT(5);
  list_header();
}

void list_breaking_summary(int NEXC)
{
  platform::write(LISTING, SUMMARY_FMT, NEXC);
  shell::LINCNT(6);
}

void list_sead83_error(int IERR, int NERR)
{
  platform::write(LISTING, ERROR_RETURN_FMT, IERR, NERR);
  shell::LINCNT(3);
}

} // namespace waves
