// One accepted keystroke in a phone field, from the key event to the
// refreshed code view and HEX line list, on the offscreen platform.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include "window/main_window.h"
#include "window/phone_panel.h"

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
