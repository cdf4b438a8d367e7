#include "sheet/check_report.h"
