// summ81.h: the input summary, run after an input read without card errors.
#ifndef INPUT_SUMM81_H
#define INPUT_SUMM81_H

namespace input {

//! SUMM81: lists the input once more as a summary (run control, geometry, hydrodynamic data,
//! load data) and checks it. LOGCHK: data-check run. LOGERR: passed in false; becomes true
//! when a section finds an error; never set false.
void SUMM81(bool& LOGCHK, bool& LOGERR);

} // namespace input

#endif // INPUT_SUMM81_H
