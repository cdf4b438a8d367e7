// Writes the settings sheet of the sample site (tests/support/sample_site.h)
// as a PDF, for its picture in docs/ (scripts/screenshot.sh):
//   velmora-sheet-picture SHEET.pdf
#include <cstdio>
#include <optional>

#include "sheet/sheet_pdf.h"
#include "tests/support/sample_site.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-sheet-picture SHEET.pdf\n");
        return 2;
    }
    const std::optional<velmora::SettingsSheet> sheet =
        velmora::makeSettingsSheet(velmora::testing::sampleSiteSettings(), velmora::testing::sampleSiteTexts(),
                                   {5, 3, 2027}, velmora::testing::kSampleSiteVariant);
    const velmora::SheetPdf pdf = velmora::sheetPdf(sheet.value(), velmora::sheetFonts());
    if (pdf.error) {
        std::fprintf(stderr, "velmora-sheet-picture: %s\n", pdf.error->message().c_str());
        return 1;
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    bool written = file && std::fwrite(pdf.bytes.data(), 1, pdf.bytes.size(), file) == pdf.bytes.size();
    written = file && std::fclose(file) == 0 && written;
    if (!written)
        std::fprintf(stderr, "velmora-sheet-picture: cannot write %s\n", argv[1]);
    return written ? 0 : 1;
}
