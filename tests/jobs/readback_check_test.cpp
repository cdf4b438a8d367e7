#include <gtest/gtest.h>

#include "jobs/readback_check.h"
