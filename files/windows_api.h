#pragma once

// <windows.h> as this program includes it: without the min and max macros
// (they break std::min) and without the parts it never uses.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
