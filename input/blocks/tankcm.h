// tankcm.h: block TANKCM, the cylindrical tank of the TANK card, read by the kinematics, the
// loads and the diffraction routines.
#ifndef INPUT_BLOCKS_TANKCM_H
#define INPUT_BLOCKS_TANKCM_H

namespace input {

struct TANKCM_Block {
  float X = 0.0f; // centre
  float Y = 0.0f;
  float DIAM = 0.0f; // tank diameter
  int tank_flag = 0; // 1 when a TANK card was given
  int PRSW = 0;      // debug print switch
  int MAXQ = 0;      // highest order of the Bessel-function expansion
  int WAVOPT = 0;    // 2: no scattering
  int CUROPT = 0;    // 0 disturbed current, 1 the disturbance only, 2 no modified flow
};

extern TANKCM_Block TANKCM;

} // namespace input

#endif // INPUT_BLOCKS_TANKCM_H
