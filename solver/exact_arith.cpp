#include "solver/exact_arith.h"
