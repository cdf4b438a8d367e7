#include "sites/site_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/atomic_file.h"
#include "files/utf8_path.h"
#include "files/whole_file.h"
#include "settings/utf8.h"
#include "sites/folder_lock.h"
#include "sites/site_json.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// A record is a page of text: anything larger is not one.
constexpr std::size_t kMostRecordBytes = 1 << 20;

std::string recordPath(const std::string& folder)
{
    return utf8Of(pathFromUtf8(folder) / kRecordFileName);
}

SiteWriteError writeError(SiteWriteError::Kind kind, const std::string& folder)
{
    SiteWriteError error;
    error.kind = kind;
    error.folder = folder;
    return error;
}

SiteWriteError fileWriteError(const std::string& folder, FileError file)
{
    SiteWriteError error = writeError(SiteWriteError::Kind::File, folder);
    error.file = std::move(file);
    return error;
}

// The record's text, or why it would be refused on reading: what is
// written must read back as the same record.
std::variant<std::string, SiteWriteError> checkedText(const SiteRecord& record, const std::string& folder)
{
    std::string text = recordText(record);
    auto read = parseRecord(text, recordPath(folder));
    if (auto* error = std::get_if<RecordError>(&read)) {
        SiteWriteError refused = writeError(SiteWriteError::Kind::Invalid, folder);
        refused.record = *error;
        return refused;
    }
    return text;
}

// The site's lock, or why it could not be had.
std::variant<FileLock, SiteWriteError> lockSite(const std::string& folder)
{
    return lockFolder(folder, kLockFileName);
}

// The record file's bytes; none when there is no record.
std::variant<std::optional<std::string>, FileError> currentText(const std::string& folder)
{
    const std::string path = recordPath(folder);
    std::error_code error;
    if (!fs::exists(pathFromUtf8(path), error))
        return std::optional<std::string>();
    auto read = readWholeFile(path, kMostRecordBytes);
    if (auto* failure = std::get_if<FileError>(&read))
        return *failure;
    return std::optional<std::string>(std::move(std::get<std::string>(read)));
}

// Writes `record` into `folder`, which the caller holds the lock of.
std::variant<SiteReading, SiteWriteError> writeRecord(const std::string& folder, SiteRecord record)
{
    auto text = checkedText(record, folder);
    if (auto* error = std::get_if<SiteWriteError>(&text))
        return *error;
    if (auto error = writeFileAtomically(recordPath(folder), std::get<std::string>(text)))
        return fileWriteError(folder, *error);
    return SiteReading{std::move(record), folder, std::move(std::get<std::string>(text))};
}

std::variant<SiteReading, SiteWriteError> createLocked(const std::string& folder, SiteRecord record)
{
    auto lock = lockSite(folder);
    if (auto* error = std::get_if<SiteWriteError>(&lock))
        return *error;
    auto existing = currentText(folder);
    if (auto* error = std::get_if<FileError>(&existing))
        return fileWriteError(folder, *error);
    if (std::get<std::optional<std::string>>(existing))
        return writeError(SiteWriteError::Kind::Exists, folder);
    record.created = record.changed = localTimeNow();
    return writeRecord(folder, std::move(record));
}

std::optional<FileError> madeFolder(const std::string& folder)
{
    std::error_code error;
    fs::create_directories(pathFromUtf8(folder), error);
    if (error)
        return systemFileError(FileAction::Create, folder, error.value());
    return std::nullopt;
}

bool isReservedOnWindows(std::string_view name)
{
    std::string upper;
    for (char c : name.substr(0, name.find('.')))
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    static constexpr std::string_view kReserved[] = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(std::begin(kReserved), std::end(kReserved), upper) != std::end(kReserved))
        return true;
    return upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) && upper[3] >= '0' &&
           upper[3] <= '9';
}

} // namespace

std::string siteFolderName(const std::string& siteName)
{
    constexpr std::size_t kMostCharacters = 80;
    const std::optional<std::vector<char32_t>> codes = decodeUtf8(siteName);
    std::u32string kept;
    for (char32_t code : codes.value_or(std::vector<char32_t>{})) {
        const bool refused =
            code < 0x20 || code == 0x7F || std::u32string_view(U"/\\:*?\"<>|").find(code) != std::u32string_view::npos;
        kept += refused ? U'_' : code;
    }
    if (kept.size() > kMostCharacters)
        kept.resize(kMostCharacters);
    while (!kept.empty() && (kept.back() == U' ' || kept.back() == U'.'))
        kept.pop_back();
    while (!kept.empty() && kept.front() == U' ')
        kept.erase(kept.begin());
    std::string name;
    for (char32_t code : kept)
        name += encodeUtf8(code);
    if (name.empty())
        return "_";
    if (isReservedOnWindows(name))
        name += '_';
    return name;
}

std::optional<std::string> siteFolderOf(const std::string& folderOrRecord)
{
    std::error_code error;
    const fs::path path = pathFromUtf8(folderOrRecord);
    if (fs::is_directory(path, error))
        return fs::is_regular_file(path / kRecordFileName, error) ? std::optional(folderOrRecord) : std::nullopt;
    if (path.filename() == kRecordFileName && fs::is_regular_file(path, error)) {
        const fs::path folder = path.parent_path();
        return folder.empty() ? std::string(".") : utf8Of(folder);
    }
    return std::nullopt;
}

std::variant<SiteReading, RecordError> readSite(const std::string& folderOrRecord)
{
    std::error_code ignored;
    const fs::path given = pathFromUtf8(folderOrRecord);
    const bool isFolder = fs::is_directory(given, ignored);
    std::string folder = folderOrRecord;
    if (!isFolder) {
        const fs::path parent = given.parent_path();
        folder = parent.empty() ? std::string(".") : utf8Of(parent);
    }
    const std::string path = isFolder ? recordPath(folderOrRecord) : folderOrRecord;
    auto read = readWholeFile(path, kMostRecordBytes);
    if (auto* failure = std::get_if<FileError>(&read)) {
        RecordError error;
        error.problem = RecordProblem::NotRead;
        error.path = path;
        error.file = *failure;
        return error;
    }
    std::string& text = std::get<std::string>(read);
    auto record = parseRecord(text, path);
    if (auto* error = std::get_if<RecordError>(&record))
        return *error;
    return SiteReading{std::move(std::get<SiteRecord>(record)), folder, std::move(text)};
}

std::variant<SiteReading, SiteWriteError> createSiteIn(const std::string& folder, SiteRecord record)
{
    // A record that would be refused makes no folder either (nor its lock file).
    record.created = record.changed = localTimeNow();
    if (auto text = checkedText(record, folder); auto* refused = std::get_if<SiteWriteError>(&text))
        return *refused;
    if (auto error = madeFolder(folder))
        return fileWriteError(folder, *error);
    return createLocked(folder, std::move(record));
}

std::variant<SiteReading, SiteWriteError> createSite(const std::string& root, SiteRecord record)
{
    if (auto error = madeFolder(root))
        return fileWriteError(root, *error);
    const std::string name = siteFolderName(record.texts.name);
    for (int attempt = 1;; ++attempt) {
        const std::string candidate = utf8Of(
            pathFromUtf8(root) / pathFromUtf8(attempt == 1 ? name : name + " (" + std::to_string(attempt) + ")"));
        std::error_code error;
        if (fs::exists(pathFromUtf8(candidate) / kRecordFileName, error))
            continue; // another site's
        auto made = createSiteIn(candidate, record);
        if (auto* refused = std::get_if<SiteWriteError>(&made);
            refused && refused->kind == SiteWriteError::Kind::Exists)
            continue; // made by another program meanwhile
        return made;
    }
}

std::variant<SiteReading, SiteWriteError> saveSite(const SiteReading& read, SiteRecord record)
{
    auto lock = lockSite(read.folder);
    if (auto* error = std::get_if<SiteWriteError>(&lock))
        return *error;
    auto current = currentText(read.folder);
    if (auto* error = std::get_if<FileError>(&current))
        return fileWriteError(read.folder, *error);
    const std::optional<std::string>& text = std::get<std::optional<std::string>>(current);
    if (!text || *text != read.text) {
        SiteWriteError changed = writeError(SiteWriteError::Kind::ChangedOnDisk, read.folder);
        if (text)
            if (auto now = parseRecord(*text, recordPath(read.folder)); auto* record = std::get_if<SiteRecord>(&now))
                changed.current = SiteReading{std::move(*record), read.folder, *text};
        return changed;
    }
    record.created = read.record.created;
    record.changed = localTimeNow();
    return writeRecord(read.folder, std::move(record));
}

std::variant<SiteReading, SiteWriteError> editSite(const std::string& folderOrRecord, const SiteChange& change)
{
    const std::string folder = siteFolderOf(folderOrRecord).value_or(folderOrRecord);
    auto lock = lockSite(folder);
    if (auto* error = std::get_if<SiteWriteError>(&lock))
        return *error;
    auto read = readSite(folder);
    if (auto* error = std::get_if<RecordError>(&read)) {
        SiteWriteError refused = writeError(SiteWriteError::Kind::Invalid, folder);
        refused.record = *error;
        return refused;
    }
    SiteReading& reading = std::get<SiteReading>(read);
    SiteRecord record = reading.record;
    if (auto error = change(record)) {
        SiteWriteError refused = writeError(SiteWriteError::Kind::Invalid, folder);
        refused.record = *error;
        return refused;
    }
    record.created = reading.record.created;
    record.changed = localTimeNow();
    return writeRecord(folder, std::move(record));
}

} // namespace velmora
