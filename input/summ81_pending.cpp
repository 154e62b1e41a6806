// summ81_pending.cpp: the input summary until its sections are written: it lists nothing and
// finds no error.
#include "input/summ81.h"

namespace input {

void SUMM81(bool& /*LOGCHK*/, bool& /*LOGERR*/) {}

} // namespace input
