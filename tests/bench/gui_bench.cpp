// One accepted keystroke in a phone field, from the key event to the
// refreshed code view and HEX line list, on the offscreen platform; the
// register «Объекты» of 5,000 sites opened, and a keystroke in its search
// box, from the key event to the table painted again.
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <string>

#include "sites/site_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "window/local_path.h"
#include "window/main_window.h"
#include "window/phone_panel.h"
#include "window/site_register_dialog.h"
#include "window/site_register_model.h"

namespace {

void BM_PhoneKeystroke(benchmark::State& state)
{
    velmora::TClassMainForm_4335C70 window;
    window.show();
    QTest::qWait(50); // the start-up update
    QLineEdit* field = window.phonePanel()->phoneField(2);
    field->setFocus();
    char digit = '1';
    for (auto _ : state) {
        field->setSelection(6, 1);
        QTest::keyClick(field, digit);
        digit = digit == '1' ? '2' : '1';
    }
    if (window.hexLines().size() != 18)
        state.SkipWithError("the keystroke did not give 18 HEX lines");
}
BENCHMARK(BM_PhoneKeystroke)->Unit(benchmark::kMicrosecond);

constexpr int kSites = 5000;

// A sites folder of 5,000 sites with their texts, labels and numbers, made once.
QString sitesFolder()
{
    static const velmora::testing::TempFolder made;
    static const bool filled = [] {
        for (int index = 0; index < kSites; ++index) {
            velmora::SiteRecord record;
            record.texts.name = "Объект " + std::to_string(index) + " «Берёзка»";
            record.texts.address = "СНТ Берёзка, ул. Садовая, уч. " + std::to_string(index);
            record.texts.customer = "Петров Пётр " + std::to_string(index);
            for (std::string& name : record.texts.channelNames)
                name = "Входная дверь";
            for (std::string& owner : record.texts.phoneOwners)
                owner = "Петрова — жена";
            record.settings.phones.phones[0] = "7910" + std::to_string(1000000 + index);
            velmora::createSiteIn(velmora::testing::utf8Path(made.path() / std::to_string(index)), record);
        }
        return true;
    }();
    (void)filled;
    return velmora::pathFromEngine(velmora::testing::utf8Path(made.path()));
}

void BM_OpenRegister(benchmark::State& state)
{
    const QString root = sitesFolder();
    for (auto _ : state) {
        velmora::SiteRegisterDialog dialog(root, {});
        dialog.show();
        QApplication::processEvents();
        if (dialog.model()->siteCount() != kSites)
            state.SkipWithError("not every site was listed");
    }
}
BENCHMARK(BM_OpenRegister)->Unit(benchmark::kMillisecond);

void BM_RegisterSearchKeystroke(benchmark::State& state)
{
    velmora::SiteRegisterDialog dialog(sitesFolder(), {});
    dialog.show();
    QTest::qWait(50);
    QLineEdit* search = dialog.searchField();
    search->setFocus();
    QTest::keyClicks(search, "123");
    if (dialog.model()->rowCount() == 0)
        state.SkipWithError("the search found nothing");
    bool longer = true;
    for (auto _ : state) {
        // A digit typed or taken back: the digits of a number, as a caller gives them.
        QTest::keyClick(search, longer ? Qt::Key_4 : Qt::Key_Backspace);
        dialog.table()->viewport()->repaint();
        longer = !longer;
    }
}
BENCHMARK(BM_RegisterSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
