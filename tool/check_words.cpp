#include "tool/check_words.h"
