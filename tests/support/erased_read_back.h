#pragma once

// A chip's EEPROM read back from an erased chip, as a programmer saves it in
// the firmware's own place: every byte FFh, each followed by its 00h high
// byte, 16 records from 4200h. The records are written out here, their
// checksums worked by hand (10h + 42h + the address's low byte + 8 * FFh),
// so that no fault in the program's writer can hide in the file.

#include <string>

namespace velmora::testing {

inline const std::string kErasedReadBack = ":10420000FF00FF00FF00FF00FF00FF00FF00FF00B6\r\n"
                                           ":10421000FF00FF00FF00FF00FF00FF00FF00FF00A6\r\n"
                                           ":10422000FF00FF00FF00FF00FF00FF00FF00FF0096\r\n"
                                           ":10423000FF00FF00FF00FF00FF00FF00FF00FF0086\r\n"
                                           ":10424000FF00FF00FF00FF00FF00FF00FF00FF0076\r\n"
                                           ":10425000FF00FF00FF00FF00FF00FF00FF00FF0066\r\n"
                                           ":10426000FF00FF00FF00FF00FF00FF00FF00FF0056\r\n"
                                           ":10427000FF00FF00FF00FF00FF00FF00FF00FF0046\r\n"
                                           ":10428000FF00FF00FF00FF00FF00FF00FF00FF0036\r\n"
                                           ":10429000FF00FF00FF00FF00FF00FF00FF00FF0026\r\n"
                                           ":1042A000FF00FF00FF00FF00FF00FF00FF00FF0016\r\n"
                                           ":1042B000FF00FF00FF00FF00FF00FF00FF00FF0006\r\n"
                                           ":1042C000FF00FF00FF00FF00FF00FF00FF00FF00F6\r\n"
                                           ":1042D000FF00FF00FF00FF00FF00FF00FF00FF00E6\r\n"
                                           ":1042E000FF00FF00FF00FF00FF00FF00FF00FF00D6\r\n"
                                           ":1042F000FF00FF00FF00FF00FF00FF00FF00FF00C6\r\n"
                                           ":00000001FF\r\n";

} // namespace velmora::testing
