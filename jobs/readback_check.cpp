#include "jobs/readback_check.h"
