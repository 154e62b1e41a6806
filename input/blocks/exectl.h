// exectl.h: block EXECTL, run control and physical constants of the analysis input. Filled by
// the card and record handlers, completed by the input summary, read by every later stage.
#ifndef INPUT_BLOCKS_EXECTL_H
#define INPUT_BLOCKS_EXECTL_H

#include "platform/array.h"
#include "platform/text.h"

namespace input {

struct EXECTL_Block {
  platform::FixedText<40> FGEO{}; // geometry save file (FGEO card)
  platform::FixedText<40> FMOD{}; // default part of the model-file names
  platform::FixedText<40> FWAV{}; // default part of the loads-file names
  int LDUNIT = 4;                 // unit of the loads interface files
  bool LFORMT = false;            // loads files formatted (true) or unformatted
  int IMODE = 0;                  // 1 model from interface files; 0 structure given on cards
  int IGFSAV = 0;                 // geometry save/restore switch
  int ILFSAV = 0;                 // loads save switch (>= 1 also the administrative-data file)
  int ISFSAV = 0;                 // save/restore switch of the simulated wave kinematics
  int ISETOP = 0;                 // top-level superelement
  float ISETOP_given = 0.0f;      // ISETOP as the MODE card (record EXEC) gave it, for its error
  bool exec_record = false;       // MODE and LONO came in the record form's EXEC record
  int LINMET = 0;                 // drag linearisation: 1 statistical, 2 by wave heights
  int LOADFS = 0;                 // analysis type: 0 none, 1 deterministic, 2 frequency, 3 time
  int IMASS = 0;                  // transfer of added mass
  int LONO = 0;                   // first load-case number on the loads files
  float LONO_given = 0.0f;        // LONO as the LONO card (record EXEC) gave it, for its error
  int IAPI = 0;                   // 1 when the API card was given
  int IAPCUR = 0;                 // API current switch
  int IAPDOP = 0;                 // API Doppler switch
  int IAPWAK = 0;                 // API wake option
  float APWANG = 15.0f;           // API wake angle [deg]
  int ISECND = 0;                 // 1 when a deterministic sea state asks for design loads
  int IWRLOD = 0;                 // save flag of the current load pass
  int IFPASS = 0;                 // first-pass flag of the current load pass
  int IDAMP = 0;                  // transfer of drag damping
  float GRAV = 9.81f;             // gravity [m/s2]
  float RHOW = 1025.0f;           // water specific mass [kg/m3]
  float VISW = 1.19E-06f;         // water kinematic viscosity [m2/s]
  float UNITS = 0.0f;             // 0 basic units, 1 the user's own units
  float XM = 0.0f;                // moment reference point
  float YM = 0.0f;
  float ZM = 0.0f;
  float SEG = 1.0f;        // member segmentation coefficient
  float RHOA = 1.226f;     // air specific mass [kg/m3]
  float VISA = 1.462E-05f; // air kinematic viscosity [m2/s]

  // TITLE(I, W): word W (4 characters) of title line I; line I is columns 5-80 of the I-th
  // TITL card.
  platform::Array2<platform::FixedText<4>, 5, 19> TITLE{};
  int TITL_count = 0; // title lines, 0 .. 5

  // The coefficient sources in priority order (the summary reorders them by the CPRI cards).
  platform::Array1<platform::FixedText<10>, 6> CPRI{
    {{"FEM", "API", "COEF", "FUNC", "SPEC", "CDIR"}}};
  int CPRI_count = 0;                                       // CPRI cards, 0 .. 6
  platform::Array1<platform::FixedText<10>, 6> CPRI_text{}; // the word of each CPRI card
};

extern EXECTL_Block EXECTL;

//! A single-precision word (a model file's, a card's value) holds every whole number up to 2^24,
//! and above it only some: 16777217 is read as 16777216. A whole number read from one as this
//! or more is quoted as read, which may not be as written.
constexpr int WHOLE_IN_A_WORD = 16777216;

//! The largest load-case number: the records of the loads files give it as a single-precision
//! real, which holds every whole number up to 2^24 and above it no longer each one (2^24 + 1 is
//! read as 2^24: the load cases of LONO 1E9 shared their numbers by 64).
constexpr int LONO_LIMIT = WHOLE_IN_A_WORD;

//! The largest superelement type: a type is part of the names of its files, at most 8
//! characters (T3, L3: a letter and 7 digits), and a model file's single-precision word holds
//! every whole number only up to 2^24 (a type of 16777217 would read as 16777216).
constexpr int SUPERELEMENT_TYPE_LIMIT = 9999999;

//! The units switch of a UNITS value: 0 the basic units, 1 the user's own units, -1 any other
//! value. Only 0 and 1 exactly are switches: "1" written without its decimal point reads 0.01
//! by the CONS card's E10.2, which is neither. The CONS card and the input summary both decide
//! by this one test.
constexpr int units_switch(float UNITS)
{
  if (UNITS == 0.0f)
    return 0;
  return UNITS == 1.0f ? 1 : -1;
}

} // namespace input

#endif // INPUT_BLOCKS_EXECTL_H
