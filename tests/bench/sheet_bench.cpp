// Cost of the settings sheet: its content, and the whole PDF (two fonts
// read, subset and embedded, the page laid out, compressed); and of
// comparing two configurations.
#include <benchmark/benchmark.h>

#include "settings/settings_comparison.h"
#include "sheet/settings_sheet.h"
#include "sheet/sheet_pdf.h"
#include "tests/support/sample_site.h"

namespace {

void BM_SettingsSheetContent(benchmark::State& state)
{
    for (auto _ : state) {
        auto sheet = velmora::makeSettingsSheet(velmora::Configuration{}, "Дача, ул. Садовая, 7", {15, 12, 2026},
                                                velmora::FirmwareVariant::Discrete8);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_SettingsSheetContent);

void BM_SettingsSheetPdf(benchmark::State& state)
{
    const auto sheet = velmora::makeSettingsSheet(velmora::Configuration{}, "Дача, ул. Садовая, 7", {15, 12, 2026},
                                                  velmora::FirmwareVariant::Discrete8);
    const velmora::SheetFonts fonts = velmora::sheetFonts();
    for (auto _ : state) {
        const velmora::SheetPdf pdf = velmora::sheetPdf(*sheet, fonts);
        if (pdf.error)
            state.SkipWithError(pdf.error->message().c_str());
        benchmark::DoNotOptimize(pdf.bytes.data());
    }
}
BENCHMARK(BM_SettingsSheetPdf)->Unit(benchmark::kMillisecond);

// A site's sheet: its texts, channel names and number owners, the tables'
// columns fitted to them.
void BM_SiteSheetPdf(benchmark::State& state)
{
    const auto sheet =
        velmora::makeSettingsSheet(velmora::testing::sampleSiteSettings(), velmora::testing::sampleSiteTexts(),
                                   {15, 12, 2026}, velmora::testing::kSampleSiteVariant);
    const velmora::SheetFonts fonts = velmora::sheetFonts();
    for (auto _ : state) {
        const velmora::SheetPdf pdf = velmora::sheetPdf(*sheet, fonts);
        if (pdf.error)
            state.SkipWithError(pdf.error->message().c_str());
        benchmark::DoNotOptimize(pdf.bytes.data());
    }
}
BENCHMARK(BM_SiteSheetPdf)->Unit(benchmark::kMillisecond);

void BM_CompareSettings(benchmark::State& state)
{
    velmora::Configuration other;
    other.channels.contactMask = 0xFF;
    other.phones.phones[9] = "79101234567";
    for (auto _ : state) {
        auto differences = velmora::compareSettings(velmora::Configuration{}, other);
        benchmark::DoNotOptimize(differences.data());
    }
}
BENCHMARK(BM_CompareSettings);

} // namespace
