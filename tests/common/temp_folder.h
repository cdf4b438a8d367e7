#pragma once

// Moved to tests/support/; kept for the tool tests until they include it from there.
#include "tests/support/temp_folder.h"
