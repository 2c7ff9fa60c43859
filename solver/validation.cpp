#include "solver/validation.h"
