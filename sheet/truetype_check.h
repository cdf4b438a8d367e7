#pragma once

#include <optional>
#include <string>

namespace velmora {

// Why the PDF library (libharu 2.3.0) cannot be given `bytes` as a TrueType
// font, in words for a message ("its head table gives 0 units per em, where
// 16 to 16384 are valid"); none when it can. The library trusts every
// value it reads: it divides by the units per em, sizes its tables by the
// glyph and metric counts, indexes with what the loca table and the
// character map give, and crashes or overruns memory where they lie. So
// each value it divides by or indexes with is checked here, the way it
// reads it, and a font that fails never reaches it. The system's own
// fonts pass.
std::optional<std::string> trueTypeProblem(const std::string& bytes);

} // namespace velmora
