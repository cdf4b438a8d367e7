// libFuzzer target for reading a site's record and a template. Besides
// running without memory faults or undefined behaviour, every input must
// keep these promises, else the run stops with a trap:
//
// - A refused text says why, and a text that is not JSON names a line and a
//   column inside it.
// - An accepted record, written out again, reads back as the same record,
//   and writing that gives the same text: what the program writes it reads.
// - An accepted template does the same.
// - Read as a register's table, the text is refused with its problems and
//   no sites, or gives sites; those sites, written as a table and read
//   again, are the same sites.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "sites/register_csv.h"
#include "sites/site_json.h"

namespace {

void require(bool promise)
{
    if (!promise)
        __builtin_trap();
}

void checkRefusal(const velmora::RecordError& error, std::string_view text)
{
    require(error.problem != velmora::RecordProblem::None);
    if (error.problem == velmora::RecordProblem::NotJson) {
        std::size_t lines = 1;
        for (char c : text)
            lines += c == '\n';
        require(error.line >= 1 && error.line <= lines && error.column >= 1);
    }
}

template <class Value, class Parse, class Write>
void roundTrip(std::string_view text, Parse parse, Write write)
{
    auto read = parse(text, std::string());
    if (auto* error = std::get_if<velmora::RecordError>(&read)) {
        checkRefusal(*error, text);
        return;
    }
    const Value& value = std::get<Value>(read);
    const std::string written = write(value);
    auto again = parse(written, std::string());
    require(std::holds_alternative<Value>(again));
    require(std::get<Value>(again) == value);
    require(write(std::get<Value>(again)) == written);
}

void tableRoundTrip(std::string_view text)
{
    const velmora::SitesCsvReading reading = velmora::readSitesCsv(text, velmora::newSiteRecord());
    require(reading.problems.empty() || reading.sites.empty());
    for (const velmora::CsvProblem& problem : reading.problems)
        require(problem.line >= 1);
    if (!reading.problems.empty())
        return;
    std::vector<velmora::RegisterEntry> entries;
    for (const velmora::SiteRecord& site : reading.sites)
        entries.push_back({"sites/x", site, std::nullopt, {}});
    const velmora::SitesCsvReading again =
        velmora::readSitesCsv(velmora::registerCsv(entries), velmora::newSiteRecord());
    require(again.problems.empty() && again.sites.size() == reading.sites.size());
    for (std::size_t index = 0; index < reading.sites.size(); ++index) {
        require(again.sites[index].texts == reading.sites[index].texts);
        require(again.sites[index].variant == reading.sites[index].variant);
        require(again.sites[index].settings.phones == reading.sites[index].settings.phones);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    roundTrip<velmora::SiteRecord>(text, velmora::parseRecord, velmora::recordText);
    roundTrip<velmora::SiteTemplate>(text, velmora::parseTemplate, velmora::templateText);
    tableRoundTrip(text);
    return 0;
}
