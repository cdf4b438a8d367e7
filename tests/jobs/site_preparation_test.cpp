#include <gtest/gtest.h>

#include "jobs/site_preparation.h"
