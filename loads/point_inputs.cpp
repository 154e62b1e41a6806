// point_inputs.cpp: the one instance of the point inputs of the coefficient rules.
#include "loads/point_inputs.h"

namespace loads {

CoefficientPointInputs coefficient_inputs;

} // namespace loads
