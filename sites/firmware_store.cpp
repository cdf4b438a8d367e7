#include "sites/firmware_store.h"
