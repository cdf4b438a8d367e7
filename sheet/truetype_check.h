#pragma once

#include <string>

namespace velmora {

// Whether `bytes` look like a TrueType font that the PDF library can read:
// a table directory inside the file with the tables a TrueType font needs,
// and glyph counts and table lengths that agree. The library trusts these
// and overruns memory where they do not (seen with a directory that points
// past the file, and with more horizontal metrics than glyphs), so a file
// that fails here never reaches it. A font can be damaged in other ways
// that this does not see; the system's own fonts pass.
bool looksLikeTrueType(const std::string& bytes);

} // namespace velmora
