#include "sites/register_csv.h"
