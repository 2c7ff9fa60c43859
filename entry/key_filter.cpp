#include "entry/key_filter.h"
