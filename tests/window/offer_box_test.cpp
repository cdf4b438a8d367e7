// The box that refuses and offers another action instead (a firmware file
// chosen for the HEX lines or the sheet): the real message box, its buttons
// as shown, and which answer each key and click gives.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "window/firmware_refusal_text.h"
#include "window/qt_russian.h"
#include "window/user_dialogs.h"

using namespace velmora;

namespace {

// Calls `act` with the modal box once it is shown, while `open` runs it.
void withBox(const std::function<void(QMessageBox&)>& act, const std::function<void()>& open)
{
    std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(10, look);
            return;
        }
        act(*box);
        if (box->isVisible()) // a check failed before an answer: not left open
            box->reject();
    };
    QTimer::singleShot(0, look);
    open();
}

QPushButton* buttonSaying(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

} // namespace

class OfferBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(installQtRussian(*qApp)); }

    // Two buttons shown side by side, the offer and «Отмена», which is the
    // default: Enter or Esc give up, only the offer's own button takes it.
    void theOfferIsTakenOnlyByItsButton_data()
    {
        QTest::addColumn<int>("answer"); // 0 Enter, 1 Esc, 2 a click on «Отмена», 3 a click on the offer
        QTest::addColumn<bool>("taken");
        QTest::newRow("Enter") << 0 << false;
        QTest::newRow("Esc") << 1 << false;
        QTest::newRow("«Отмена»") << 2 << false;
        QTest::newRow("the offer") << 3 << true;
    }

    void theOfferIsTakenOnlyByItsButton()
    {
        QFETCH(int, answer);
        QFETCH(bool, taken);
        QtUserDialogs dialogs;
        const QString text = QStringLiteral("Файл не записан:\n/tmp/<b>fw</b>.hex");
        bool seen = false;
        bool result = !taken;
        withBox(
            [&](QMessageBox& box) {
                seen = true;
                QCOMPARE(box.text(), text);
                QCOMPARE(box.textFormat(), Qt::PlainText);
                QCOMPARE(box.buttons().size(), 2);
                QPushButton* offer = buttonSaying(box, firmwareWriteOffer());
                QPushButton* cancel = buttonSaying(box, QStringLiteral("Отмена"));
                QVERIFY(offer && cancel);
                for (QPushButton* button : {offer, cancel}) {
                    QVERIFY(button->isVisible());
                    QVERIFY(box.rect().contains(QRect(button->mapTo(&box, QPoint(0, 0)), button->size())));
                    // Wide enough for its whole text.
                    QVERIFY(button->width() >= button->fontMetrics().horizontalAdvance(button->text()));
                }
                QCOMPARE(box.defaultButton(), cancel);
                if (answer == 0)
                    QTest::keyClick(&box, Qt::Key_Return);
                else if (answer == 1)
                    QTest::keyClick(&box, Qt::Key_Escape);
                else
                    QTest::mouseClick(answer == 2 ? cancel : offer, Qt::LeftButton);
            },
            [&] { result = dialogs.offerInstead(nullptr, QStringLiteral("Сохранение"), text, firmwareWriteOffer()); });
        QVERIFY(seen);
        QCOMPARE(result, taken);
    }
};

QTEST_MAIN(OfferBoxTest)
#include "offer_box_test.moc"
