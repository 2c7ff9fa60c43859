#include "entry/numeric_text.h"
