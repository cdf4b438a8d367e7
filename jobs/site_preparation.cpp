#include "jobs/site_preparation.h"
