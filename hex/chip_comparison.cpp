#include "hex/chip_comparison.h"
