#include "window/help_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "window/controls/read_only_text_box.h"
#include "window/controls/ui_font.h"
#include "window/controls/widget_geometry.h"
#include "window/controls/window_placement.h"
#include "window/cp1251.h"
#include "window/maker_info.h"

namespace velmora {

namespace {

// The window as a whole, frame and title bar included, for centring.
constexpr QSize kOuterSize{550, 390};
constexpr Geometry kTextBox{5, 5, 535, 350};
// Client area: the text box with the same margin on the right and below.
constexpr int kClientWidth = kTextBox.left + kTextBox.width + kTextBox.left;
constexpr int kClientHeight = kTextBox.top + kTextBox.height + 5;

} // namespace

QString TClassChildForm_447E7B0::helpText()
{
    QFile resource(QStringLiteral(":/Str1"));
    resource.open(QIODevice::ReadOnly); // built into the program, always there
    QString text = fromCp1251(resource.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The title line ends with "с сайта": the maker's address follows it.
    const qsizetype titleEnd = text.indexOf(u'\n', 1);
    text.insert(titleEnd, QStringLiteral(" ") + QString::fromUtf8(maker::kWebSite));
    return text;
}

TClassChildForm_447E7B0::TClassChildForm_447E7B0(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      owner_(owner)
{
    setWindowTitle(QStringLiteral("Справка"));
    setWindowIcon(QIcon(QStringLiteral(":/ICON1")));
    setFont(uiFont());
    setFixedSize(kClientWidth, kClientHeight);

    text_ = makeReadOnlyTextBox(this, kTextBox.rect(), Qt::ScrollBarAlwaysOn);
    text_->setPlainText(helpText());
    text_->setAccessibleName(QStringLiteral("Справка"));
}

void TClassChildForm_447E7B0::Show()
{
    if (!shownBefore_) {
        shownBefore_ = true;
        // On the primary screen, wherever the main window is.
        centreOnScreen(*this, kOuterSize, QGuiApplication::primaryScreen());
    }
    show();
    raise();
    activateWindow();
}

void TClassChildForm_447E7B0::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the guide, as it closes a dialog; the text box passes it on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TClassChildForm_447E7B0::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (owner_ && owner_->isVisible())
        owner_->activateWindow();
}

} // namespace velmora
