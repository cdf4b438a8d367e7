#include "sites/firmware_store.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/atomic_file.h"
#include "files/file_sha256.h"
#include "files/utf8_path.h"
#include "files/whole_file.h"
#include "sites/folder_lock.h"
#include "sites/json_reading.h"

namespace velmora {

using namespace json_reading;

namespace {

constexpr std::string_view kFirmwareFormat = "velmora-firmware";
constexpr int kFirmwareFormatVersion = 1;
// Held only while the store is written, so that two programs remembering take turns.
constexpr const char* kFirmwareLockFileName = ".velmora-firmware.lock";
constexpr std::size_t kMostStoreBytes = 1 << 20;

std::string storePath(const std::string& root)
{
    return utf8Of(pathFromUtf8(root) / kFirmwareStoreFileName);
}

void sortByVariant(FirmwareStore& store)
{
    std::sort(store.begin(), store.end(), [](const RememberedFirmware& one, const RememberedFirmware& other) {
        return static_cast<int>(one.variant) < static_cast<int>(other.variant);
    });
}

std::optional<RecordError> readEntry(const Json& object, const std::string& place, RememberedFirmware& firmware)
{
    if (!object.is_object())
        return wrongType(place, "an object");
    if (auto error = unknownKey(object, place, {"variant", "path", "sha256", "remembered"}))
        return error;
    auto found = member(object, place, "variant");
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    auto name = textValue(*std::get<const Json*>(found), child(place, "variant"));
    if (auto* error = std::get_if<RecordError>(&name))
        return *error;
    const std::optional<FirmwareVariant> variant = variantNamed(std::get<std::string>(name));
    if (!variant) {
        RecordError error = refusal(RecordProblem::UnknownWord, child(place, "variant"));
        error.value = std::get<std::string>(name);
        error.expected = "8, 6+1, 5+2 or 4+3";
        return error;
    }
    firmware.variant = *variant;
    if (auto error = readFileName(object, place, "path", kMostPathCharacters, firmware.path))
        return error;
    if (auto error = readSha256(object, place, "sha256", firmware.sha256))
        return error;
    return readTime(object, place, "remembered", firmware.remembered);
}

std::variant<FirmwareStore, RecordError> parseStore(std::string_view text)
{
    auto found = formatObject(text, kFirmwareFormat, kFirmwareFormatVersion, kFirmwareFormatVersion);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& object = std::get<Json>(found);
    if (auto error = unknownKey(object, "", {"format", "version", "firmware"}))
        return *error;
    auto list = member(object, "", "firmware");
    if (auto* error = std::get_if<RecordError>(&list))
        return *error;
    const Json& array = *std::get<const Json*>(list);
    if (!array.is_array())
        return wrongType("/firmware", "an array");
    FirmwareStore store;
    for (std::size_t index = 0; index < array.size(); ++index) {
        RememberedFirmware firmware;
        const std::string place = child("/firmware", index);
        if (auto error = readEntry(array[index], place, firmware))
            return *error;
        // Two files for one variant: which one is meant would be a guess.
        if (rememberedFor(store, firmware.variant)) {
            RecordError error = refusal(RecordProblem::DuplicateKey, child(place, "variant"));
            error.value = std::string(variantInfo(firmware.variant).name);
            return error;
        }
        store.push_back(std::move(firmware));
    }
    sortByVariant(store);
    return store;
}

std::string storeText(const FirmwareStore& store)
{
    Json out = Json::object();
    out["format"] = kFirmwareFormat;
    out["version"] = kFirmwareFormatVersion;
    Json list = Json::array();
    for (const RememberedFirmware& firmware : store)
        list.push_back({{"variant", variantInfo(firmware.variant).name},
                        {"path", firmware.path},
                        {"sha256", firmware.sha256},
                        {"remembered", firmware.remembered}});
    out["firmware"] = std::move(list);
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

SiteWriteError refusedStore(const std::string& root, RecordError error)
{
    SiteWriteError refused;
    refused.kind = SiteWriteError::Kind::Invalid;
    refused.folder = root;
    refused.record = std::move(error);
    return refused;
}

} // namespace

const RememberedFirmware* rememberedFor(const FirmwareStore& store, FirmwareVariant variant)
{
    const auto found = std::find_if(store.begin(), store.end(),
                                    [variant](const RememberedFirmware& each) { return each.variant == variant; });
    return found == store.end() ? nullptr : &*found;
}

const RememberedFirmware* otherVariantWithSha(const FirmwareStore& store, FirmwareVariant variant,
                                              const std::string& sha256)
{
    const auto found = std::find_if(store.begin(), store.end(), [&](const RememberedFirmware& each) {
        return each.variant != variant && each.sha256 == sha256;
    });
    return found == store.end() ? nullptr : &*found;
}

std::variant<FirmwareStore, RecordError> readFirmwareStore(const std::string& root)
{
    const std::string path = storePath(root);
    std::error_code missing;
    if (!std::filesystem::exists(pathFromUtf8(path), missing) && !missing)
        return FirmwareStore{};
    auto read = readWholeFile(path, kMostStoreBytes);
    if (auto* failure = std::get_if<FileError>(&read)) {
        RecordError error = refusal(RecordProblem::NotRead, "");
        error.path = path;
        error.file = *failure;
        return error;
    }
    return withPath(parseStore(std::get<std::string>(read)), path);
}

std::optional<SiteWriteError> rememberFirmware(const std::string& root, const RememberedFirmware& firmware)
{
    std::error_code made;
    std::filesystem::create_directories(pathFromUtf8(root), made);
    if (made) {
        SiteWriteError error;
        error.folder = root;
        error.file = systemFileError(FileAction::Create, root, made.value());
        return error;
    }
    auto lock = lockFolder(root, kFirmwareLockFileName);
    if (auto* error = std::get_if<SiteWriteError>(&lock))
        return *error;
    // A damaged store is never written over: what it remembers would be lost.
    auto read = readFirmwareStore(root);
    if (auto* error = std::get_if<RecordError>(&read))
        return refusedStore(root, *error);
    FirmwareStore store = std::get<FirmwareStore>(read);
    std::erase_if(store, [&](const RememberedFirmware& each) { return each.variant == firmware.variant; });
    store.push_back(firmware);
    sortByVariant(store);
    const std::string text = storeText(store);
    if (auto again = parseStore(text); auto* error = std::get_if<RecordError>(&again))
        return refusedStore(root, *error);
    if (auto error = writeFileAtomically(storePath(root), text)) {
        SiteWriteError failed;
        failed.folder = root;
        failed.file = *error;
        return failed;
    }
    return std::nullopt;
}

FirmwareState firmwareState(const RememberedFirmware& firmware)
{
    FileSha256 now = fileSha256(firmware.path);
    FirmwareState state;
    if (now.error) {
        state.kind = FirmwareState::Kind::Missing;
        state.file = now.error;
        return state;
    }
    state.sha256 = now.digest;
    state.kind = now.digest == firmware.sha256 ? FirmwareState::Kind::Same : FirmwareState::Kind::Changed;
    return state;
}

} // namespace velmora
