// Cost of patching and showing a large firmware file (15 MB of 32-byte
// records, the size srec_cat is compared with), as the tool does it: read
// in pieces, written atomically, read back and checked; and of showing the
// shapes that once made memory grow: every byte given twice, and a million
// one-byte records with gaps between them. `peak_rss_MiB` is the process's
// peak memory after the runs; the files are generated in pieces, so run a
// benchmark alone (--benchmark_filter) to see what it took.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/eeprom_area.h"
#include "hex/hex_text.h"
#include "settings/number_text.h"
#include "tests/support/temp_folder.h"
#include "tool/problem_words.h"

namespace {

constexpr std::uint64_t kFileBytes = 15'000'000;
constexpr unsigned kRecordBytes = 32;

void appendRecord(std::string& out, unsigned type, unsigned offset, const std::uint8_t* data, unsigned count)
{
    unsigned sum = count + (offset >> 8) + (offset & 0xFF) + type;
    out += ':';
    velmora::appendHex(out, count);
    velmora::appendHex(out, offset, 4);
    velmora::appendHex(out, type);
    for (unsigned i = 0; i < count; ++i) {
        velmora::appendHex(out, data[i]);
        sum += data[i];
    }
    velmora::appendHex(out, velmora::intelHexChecksum(sum));
    out += "\r\n";
}

// A valid INHX32 file of about kFileBytes: bytes from 0000h on in 32-byte
// records, an extended linear address record every 64 KiB, and the default
// settings in the EEPROM area (4200h to 42FFh).
std::filesystem::path writeLargeFirmware(const velmora::testing::TempFolder& folder)
{
    const std::filesystem::path path = folder / "large.hex";
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    std::string out;
    const velmora::EepromBytes settings = velmora::eepromBytesOf(velmora::Configuration{}).value();
    auto byteAt = [&settings](std::uint32_t at) -> std::uint8_t {
        if (at >= velmora::kEepromAreaAddress && at < velmora::eepromByteAddress(velmora::kEepromAreaBytes))
            return (at - velmora::kEepromAreaAddress) % 2 == 0 ? settings[(at - velmora::kEepromAreaAddress) / 2] : 0;
        return static_cast<std::uint8_t>(at % 2 == 0 ? at * 7 : (at >> 5) & 0x3F);
    };
    std::uint8_t data[kRecordBytes];
    std::uint64_t written = 0;
    std::uint32_t address = 0;
    while (written + out.size() < kFileBytes) {
        if (address % 0x10000 == 0) {
            const std::uint8_t segment[2] = {static_cast<std::uint8_t>(address >> 24),
                                             static_cast<std::uint8_t>(address >> 16)};
            appendRecord(out, 4, 0, segment, 2);
        }
        for (unsigned i = 0; i < kRecordBytes; ++i)
            data[i] = byteAt(address + i);
        appendRecord(out, 0, address & 0xFFFF, data, kRecordBytes);
        address += kRecordBytes;
        if (out.size() > 1 << 20) {
            written += std::fwrite(out.data(), 1, out.size(), file);
            out.clear();
        }
    }
    out += ":00000001FF\r\n";
    std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
    return path;
}

// A settings file with `extra` records before its EEPROM area: the form of
// the HEX files whose shape is measured below.
class ShapedFile {
public:
    explicit ShapedFile(const std::filesystem::path& path) : file_(std::fopen(path.string().c_str(), "wb")) {}
    ~ShapedFile()
    {
        const velmora::EepromBytes settings = velmora::eepromBytesOf(velmora::Configuration{}).value();
        data(0, 0);
        for (int offset = 0; offset < velmora::kEepromAreaBytes; ++offset) {
            const std::uint8_t word[2] = {settings[offset], 0};
            appendRecord(out_, 0, velmora::eepromByteAddress(offset), word, 2);
        }
        out_ += ":00000001FF\r\n";
        flush();
        std::fclose(file_);
    }
    ShapedFile(const ShapedFile&) = delete;
    ShapedFile& operator=(const ShapedFile&) = delete;

    // Data at `address`, with an extended linear address record where it enters another 64 KiB.
    void data(std::uint32_t address, unsigned count, const std::uint8_t* bytes = nullptr)
    {
        if (address >> 16 != base_) {
            base_ = address >> 16;
            const std::uint8_t upper[2] = {static_cast<std::uint8_t>(base_ >> 8), static_cast<std::uint8_t>(base_)};
            appendRecord(out_, 4, 0, upper, 2);
        }
        if (count > 0)
            appendRecord(out_, 0, address & 0xFFFF, bytes, count);
        if (out_.size() > 1 << 20)
            flush();
    }

private:
    void flush()
    {
        std::fwrite(out_.data(), 1, out_.size(), file_);
        out_.clear();
    }

    std::FILE* file_;
    std::string out_;
    std::uint32_t base_ = 0;
};

// 4 MiB of data from 10000h on, given twice.
std::filesystem::path writeRepeatedData(const velmora::testing::TempFolder& folder)
{
    const std::filesystem::path path = folder / "repeated.hex";
    ShapedFile file(path);
    std::uint8_t bytes[kRecordBytes];
    for (int round = 0; round < 2; ++round)
        for (std::uint32_t address = 0x10000; address < 0x10000 + (4u << 20); address += kRecordBytes) {
            for (unsigned i = 0; i < kRecordBytes; ++i)
                bytes[i] = static_cast<std::uint8_t>((address + i) * 13);
            file.data(address, kRecordBytes, bytes);
        }
    return path;
}

// A million one-byte records with a gap after each, from 10000h on.
std::filesystem::path writeGappedRecords(const velmora::testing::TempFolder& folder)
{
    const std::filesystem::path path = folder / "gapped.hex";
    ShapedFile file(path);
    for (std::uint32_t i = 0; i < 1'000'000; ++i) {
        const std::uint8_t byte = static_cast<std::uint8_t>(i);
        file.data(0x10000 + 2 * i, 1, &byte);
    }
    return path;
}

void reportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PatchLargeFirmwareFile(benchmark::State& state)
{
    const velmora::testing::TempFolder folder;
    const std::filesystem::path firmware = writeLargeFirmware(folder);
    const std::string output = (folder / "patched.hex").string();
    velmora::Configuration configuration;
    configuration.phones.alarmRecipients = 3;
    for (auto _ : state) {
        const velmora::FirmwarePatchResult result =
            velmora::patchFirmwareFile(firmware.string(), output, configuration);
        if (result.error)
            state.SkipWithError(velmora::tool::englishText(*result.error).c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(firmware)));
    reportPeakMemory(state);
}
BENCHMARK(BM_PatchLargeFirmwareFile)->Unit(benchmark::kMillisecond);

void BM_ShowLargeFirmwareFile(benchmark::State& state)
{
    const velmora::testing::TempFolder folder;
    const std::filesystem::path firmware = writeLargeFirmware(folder);
    for (auto _ : state) {
        const velmora::SettingsFileReading reading = velmora::readSettingsFile(firmware.string());
        if (reading.error)
            state.SkipWithError(velmora::tool::englishText(*reading.error).c_str());
        benchmark::DoNotOptimize(reading.configuration.phones.phones.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(firmware)));
    reportPeakMemory(state);
}
BENCHMARK(BM_ShowLargeFirmwareFile)->Unit(benchmark::kMillisecond);

void showShapedFile(benchmark::State& state, std::filesystem::path (*write)(const velmora::testing::TempFolder&))
{
    const velmora::testing::TempFolder folder;
    const std::filesystem::path file = write(folder);
    for (auto _ : state) {
        const velmora::SettingsFileReading reading = velmora::readSettingsFile(file.string());
        if (reading.error)
            state.SkipWithError(velmora::tool::englishText(*reading.error).c_str());
        benchmark::DoNotOptimize(reading.configuration.phones.phones.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
    reportPeakMemory(state);
}
BENCHMARK_CAPTURE(showShapedFile, RepeatedData, writeRepeatedData)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(showShapedFile, GappedRecords, writeGappedRecords)->Unit(benchmark::kMillisecond);

} // namespace
