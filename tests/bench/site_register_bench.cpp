// The register of a sites folder of 5,000 sites: listing it (every record
// read and checked) and one search over it, as a keystroke in the register's
// search box runs it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "sites/site_folder.h"
#include "sites/site_register.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace {

constexpr int kSites = 5000;

// A folder of 5,000 sites with their texts, labels and numbers, made once.
const velmora::testing::TempFolder& sitesFolder()
{
    static const velmora::testing::TempFolder made;
    static const bool filled = [] {
        std::mt19937 random(5000);
        for (int index = 0; index < kSites; ++index) {
            velmora::SiteRecord record;
            record.texts.name = "Объект " + std::to_string(index) + " «Берёзка»";
            record.texts.address = "СНТ Берёзка, ул. Садовая, уч. " + std::to_string(index);
            record.texts.customer = "Петров Пётр " + std::to_string(index);
            record.texts.notes = "Ключ у соседа.\nСобака во дворе.";
            for (std::string& name : record.texts.channelNames)
                name = "Входная дверь";
            for (std::string& owner : record.texts.phoneOwners)
                owner = "Петрова — жена";
            for (std::string& phone : record.settings.phones.phones) {
                phone = "79";
                while (phone.size() < 11)
                    phone += static_cast<char>('0' + random() % 10);
            }
            velmora::createSiteIn(velmora::testing::utf8Path(made.path() / std::to_string(index)), record);
        }
        return true;
    }();
    (void)filled;
    return made;
}

void BM_ListSites(benchmark::State& state)
{
    const std::string root = velmora::testing::utf8Path(sitesFolder().path());
    for (auto _ : state) {
        const auto entries = velmora::listSites(root);
        if (entries.size() != kSites)
            state.SkipWithError("not every site was listed");
    }
}
BENCHMARK(BM_ListSites)->Unit(benchmark::kMillisecond);

void BM_SearchSites(benchmark::State& state)
{
    const auto entries = velmora::listSites(velmora::testing::utf8Path(sitesFolder().path()));
    for (auto _ : state) {
        // A customer's name and digits of a number, as typed.
        const velmora::SiteSearch search("петров 4567");
        std::size_t found = 0;
        for (const velmora::RegisterEntry& entry : entries)
            found += search.matches(entry.searchable);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchSites)->Unit(benchmark::kMillisecond);

} // namespace
