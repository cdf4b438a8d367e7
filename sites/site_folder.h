#pragma once

// A site on disk: a folder of its own under the sites folder, holding its
// record (kRecordFileName) and whatever else the installer keeps there.
// A record is written whole or not at all, under a lock on the site so that
// two programs changing it take turns, and never over a record that changed
// on disk since it was read: that change would be lost silently.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sites/record_problem.h"
#include "sites/site_record.h"
#include "sites/site_time.h"

namespace velmora {

inline constexpr const char* kRecordFileName = "velmora-site.json";
inline constexpr const char* kLockFileName = ".velmora-site.lock"; // held only while a record is written

// How long a writer waits for another to finish with a site.
inline constexpr std::chrono::milliseconds kSiteLockPatience{10000};

// A record as read: the record, and the file's bytes, so that a later write
// can tell whether the file changed since.
struct SiteReading {
    SiteRecord record;
    std::string folder; // the site's folder
    std::string text;   // the record file's bytes, as read
};

// The site in `folderOrRecord`: a site's folder, or its record file.
std::variant<SiteReading, RecordError> readSite(const std::string& folderOrRecord);

// The site folder a path names: the path itself, or the folder of a record
// file named there; none when it is neither a folder holding a record nor
// a record file.
std::optional<std::string> siteFolderOf(const std::string& folderOrRecord);

// Why a site was not written.
struct SiteWriteError {
    enum class Kind {
        Invalid,       // the record itself would be refused on reading: `record`
        Exists,        // a new site: its folder holds a record already
        ChangedOnDisk, // the record changed since it was read: `current` is what it holds now
        Locked,        // another program held the site's lock for all of kSiteLockPatience
        File,          // the folder, the lock or the record could not be made or written: `file`
    };
    Kind kind = Kind::File;
    std::string folder;
    std::optional<RecordError> record{};
    std::optional<SiteReading> current{};
    std::optional<FileError> file{};
};

// The folder name a site's name gives: its characters kept, except those no
// Windows or Linux folder name may hold (/ \ : * ? " < > | and control
// characters), which become '_'; no dot or space at its end; a name Windows
// reserves (CON, NUL, COM1...) gets '_' after it; at most 80 characters.
std::string siteFolderName(const std::string& siteName);

// Makes a new site under `root`: its folder from the record's name (with
// " (2)", " (3)"... when a folder of that name holds another site), then its
// record, stamped created and changed now. The sites folder itself is made
// when missing.
std::variant<SiteReading, SiteWriteError> createSite(const std::string& root, SiteRecord record);

// Makes a new site in exactly `folder` (made when missing, its parents too):
// Kind::Exists when it holds a record already.
std::variant<SiteReading, SiteWriteError> createSiteIn(const std::string& folder, SiteRecord record);

// Writes `record` over the site read as `read`, stamped changed now: only
// when the file still holds the bytes read then.
std::variant<SiteReading, SiteWriteError> saveSite(const SiteReading& read, SiteRecord record);

// Reads the site, lets `change` change it and writes it back, all under the
// site's lock: two programs editing one site both take effect, one after
// the other. `change` may refuse (returning a RecordError, nothing written).
using SiteChange = std::function<std::optional<RecordError>(SiteRecord&)>;
std::variant<SiteReading, SiteWriteError> editSite(const std::string& folderOrRecord, const SiteChange& change);

} // namespace velmora
