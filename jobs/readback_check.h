#pragma once

// A programmer's read-back checked against a site: the EEPROM setting by
// setting, and, when the read holds the whole chip, the program words and
// the configuration word against the firmware copy prepared for the site
// (the last preparation in its history, else the delivered firmware the
// sites folder remembers for its variant: the same program). A program
// that is another variant's delivered firmware is named. The check goes
// into the site's history, and its printed report (PDF) into its folder.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/file_error.h"
#include "sheet/sheet_fonts.h"
#include "sheet/sheet_pdf.h"
#include "sites/site_folder.h"

namespace velmora {

struct CheckRequest {
    std::string site;     // the site's folder or record
    std::string root;     // the sites folder, whose firmware store names other variants' programs
    std::string readBack; // the programmer's HEX file
    bool report = true;   // write the printed report beside the record
};

struct CheckError {
    enum class Kind {
        Site,           // the site cannot be read: `record`
        ReadBack,       // the read-back cannot be read or is no HEX file: `file`
        NothingToCheck, // the read-back holds neither the EEPROM nor the program
        PreparedCopy,   // the read-back is, byte for byte, a firmware copy prepared for the site (`copy`):
                        // a file written here, not read from a chip, which would pass for a chip proven right
        Report,         // the report could not be made: `sheet`
        ReportFile,     // the report could not be written: `file`
        Record,         // the record could not be written: `write`
    };
    Kind kind = Kind::Site;
    std::optional<RecordError> record;
    std::optional<FileError> file;
    std::optional<SheetPdfError> sheet;
    std::optional<SiteWriteError> write;
    std::string copy{}; // PreparedCopy: the copy's name in the site's folder
};

struct ReadBackCheck {
    SiteReading site;       // as written, its history ending with the check
    HistoryEntry entry;     // the check (entry.check holds the findings)
    std::string reportPath; // empty when no report was asked for
};

std::variant<ReadBackCheck, CheckError> checkReadBack(const CheckRequest& request, const SheetFonts& fonts);

// The newest HEX file (by its time of change) right in `folder`, none when
// it has none; files named in `leaveOut` (names, no folders: the copies
// prepared for the site, which are no read-backs) are passed over.
std::optional<std::string> newestHexFile(const std::string& folder, const std::vector<std::string>& leaveOut = {});

// The names of the firmware copies `history` says were prepared.
std::vector<std::string> preparedFileNames(const SiteHistory& history);

} // namespace velmora
