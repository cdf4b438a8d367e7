#include "window/main_window.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

#include "hex/eeprom_output.h"
#include "hex/image_text.h"
#include "window/channel_panel.h"
#include "window/controls/field_mark.h"
#include "window/controls/read_only_text_box.h"
#include "window/controls/ui_font.h"
#include "window/controls/widget_geometry.h"
#include "window/controls/window_placement.h"
#include "window/cp1251.h"
#include "window/file_actions.h"
#include "window/file_names.h"
#include "window/help_window.h"
#include "window/hex_output_unit.h"
#include "window/keyboard_access.h"
#include "window/maker_info.h"
#include "window/message_status_bar.h"
#include "window/numeric_field.h"
#include "window/phone_panel.h"
#include "window/phone_problem_text.h"
#include "window/phone_warning_text.h"
#include "window/site_actions.h"
#include "window/site_menu.h"
#include "window/site_session.h"
#include "window/user_dialogs.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>

// The icons and the help text are compiled into the window's library.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace velmora {

namespace {

const char* const kCaptionPrefix = "Конфигуратор EEPROM для GSM сигнализации ";
// A window of fixed size: a title bar with the system menu, minimize and close.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// What the window system adds around the client area (title bar and frame),
// for placing the window before it is shown and its frame is known.
constexpr QSize kFrameAllowance{5, 40};

// How long the status bar says that a value was too large, what a fill did
// or why a paste was refused.
constexpr int kPassingMessageMs = 6000;

// The controls' places on the client, from the top down.
constexpr Geometry kChannelPanel{10, 10, 465, 289};
constexpr Geometry kPhonePanel{10, 305, 465, 208};
constexpr PlacedText kCodeLabel{"Код EEPROM", {20, 515, 72, 17}};
constexpr Geometry kCodeView{10, 535, 465, 60};
// The buttons in their Tab order. The captions mark their Alt-letter with "&"
// (it is underlined, not shown).
constexpr PlacedText kButtons[] = {
    {"&Сохранить HEX код для файла прошивки", {10, 605, 245, 20}},
    {"Сп&равка", {390, 605, 85, 20}},
    // The file buttons, a row of their own below.
    {"&Загрузить настройки из HEX…", {10, 630, 245, 20}},
    {"Записать в файл &прошивки…", {260, 630, 215, 20}},
    // The settings sheet and the comparison, a third row.
    {"&Лист настроек…", {10, 655, 245, 20}},
    {"Сравнить с &файлом…", {260, 655, 215, 20}},
};

// The lowest button's bottom edge: the buttons are the lowest controls.
constexpr int buttonsBottom()
{
    int bottom = 0;
    for (const PlacedText& button : kButtons)
        bottom = std::max(bottom, button.geometry.top + button.geometry.height);
    return bottom;
}

// The controls' area: the rightmost and lowest control plus the same 10-pixel margin.
constexpr int kClientWidth = kCodeView.left + kCodeView.width + 10;
constexpr int kControlsHeight = buttonsBottom() + 10;
// The fields, down to the code view, scroll where the screen is too small;
// the buttons below them stay in view in a bar of their own, in the same places.
constexpr int kFieldsHeight = kCodeView.top + kCodeView.height + 5;
constexpr int kButtonBarHeight = kControlsHeight - kFieldsHeight;

QPushButton* makeButton(const PlacedText& control, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(control.text), parent);
    button->setGeometry(control.geometry.rect());
    button->setAutoDefault(true); // Enter presses the focused button, as Space does
    return button;
}

template <typename Widget>
Widget* placed(Widget* widget, const Geometry& place)
{
    widget->setGeometry(place.rect());
    return widget;
}

} // namespace

TClassMainForm_4335C70::TClassMainForm_4335C70(QWidget* parent) : QMainWindow(parent, kWindowFlags)
{
    initResources();
    const QString caption = QString::fromUtf8(kCaptionPrefix) + QString::fromUtf8(maker::kWebSite);
    setWindowTitle(caption);
    setWindowIcon(QIcon(QStringLiteral(":/ICON0")));
    setFont(uiFont());
    makeStatusBar();
    makeControls();
    generator_ = new TClassMultiElement_447D1B0(this);
    helpWindow_ = new TClassChildForm_447E7B0(this);
    site_ = std::make_unique<SiteSession>();
    fileActions_ = std::make_unique<FileActions>(FileActions::Units{.window = this,
                                                                    .statusBar = statusBar(),
                                                                    .channels = channelPanel_,
                                                                    .phones = phonePanel_,
                                                                    .lines = &lines_,
                                                                    .caption = caption,
                                                                    .site = site_.get()});
    siteActions_ = std::make_unique<SiteActions>(
        SiteActions::Units{.window = this, .statusBar = statusBar(), .files = fileActions_.get(), .site = site_.get()});
    fileActions_->setSiteSaver([this] { return siteActions_->saveSite(); });
    addSiteMenu(*this, *siteActions_);
    connect(site_.get(), &SiteSession::Changed, this, &TClassMainForm_4335C70::showSite);
    fileActions_->refreshTitle();

    connectUnits();
    connectCommands();
    setUpKeyboard();
    // A HEX file or a site dropped anywhere on the window opens; the fields take no drops of their own.
    setAcceptDrops(true);
    for (QWidget* child : centralWidget()->findChildren<QWidget*>())
        child->setAcceptDrops(false);

    placeOnScreen(availableArea(*this));
    refreshStatusLine();
}

TClassMainForm_4335C70::~TClassMainForm_4335C70() = default;

void TClassMainForm_4335C70::makeStatusBar()
{
    setStatusBar(new MessageStatusBar(this));
    statusText_ =
        new QLabel(QStringLiteral("%1  %2").arg(QString::fromUtf8(maker::kContact), QString::fromUtf8(maker::kYear)));
    statusText_->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(statusText_, 1);
    // In the contact's place while the phone settings have warnings.
    warningText_ = new QLabel;
    warningText_->setAlignment(Qt::AlignCenter);
    warningText_->setAutoFillBackground(true);
    statusBar()->addWidget(warningText_, 1);
    warningText_->hide();
    statusBar()->setSizeGripEnabled(false);
    // Qt paints a passing message under the status bar's widgets: while one
    // lasts both lines stay hidden, whatever changes meanwhile.
    connect(statusBar(), &QStatusBar::messageChanged, this, &TClassMainForm_4335C70::showStatusLine);
}

void TClassMainForm_4335C70::makeControls()
{
    // The controls keep their places on a client of fixed size: the fields
    // inside an area that scrolls where the screen is too small for them,
    // the buttons in a bar below it that is always in view.
    client_ = new QWidget;
    client_->setFixedSize(kClientWidth, kFieldsHeight);
    scrollArea_ = new QScrollArea;
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidget(client_);
    buttonBar_ = new QWidget;
    buttonBar_->setFixedSize(kClientWidth, kButtonBarHeight);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scrollArea_);
    layout->addWidget(buttonBar_, 0, Qt::AlignLeft);
    setCentralWidget(central);

    codeView_ = makeReadOnlyTextBox(client_, kCodeView.rect(), Qt::ScrollBarAlwaysOff);
    codeView_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    codeView_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    codeView_->setUndoRedoEnabled(false); // replaced whole on every change; no history to keep
    codeView_->setAccessibleName(QString::fromUtf8(kCodeLabel.text));
    codeView_->setTabChangesFocus(true);

    makeButtons();
    auto* codeLabel = new QLabel(QString::fromUtf8(kCodeLabel.text), client_);
    codeLabel->move(kCodeLabel.geometry.left, kCodeLabel.geometry.top);
    codeLabel->adjustSize();
    codeLabel->setBuddy(codeView_);

    channelPanel_ = placed(new TClassChildGroupBox_3EBE4C0(client_), kChannelPanel);
    phonePanel_ = placed(new TClassChildGroupBox_447C760(client_), kPhonePanel);
}

void TClassMainForm_4335C70::makeButtons()
{
    // In the order of kButtons.
    QPushButton** const buttons[] = {&saveButton_,     &helpButton_,  &loadButton_,
                                     &firmwareButton_, &sheetButton_, &comparisonButton_};
    static_assert(std::extent_v<decltype(buttons)> == std::size(kButtons));
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        *buttons[i] = makeButton(kButtons[i], buttonBar_);
        (*buttons[i])->move((*buttons[i])->x(), (*buttons[i])->y() - kFieldsHeight);
    }
}

// The update chain: a change in either panel rebuilds the channel block, the
// phone panel assembles the image, the window shows it and the generator
// makes the HEX lines from it.
void TClassMainForm_4335C70::connectUnits()
{
    connect(channelPanel_, &TClassChildGroupBox_3EBE4C0::BlockReady, phonePanel_,
            &TClassChildGroupBox_447C760::Assemble);
    connect(phonePanel_, &TClassChildGroupBox_447C760::InputChanged, channelPanel_,
            &TClassChildGroupBox_3EBE4C0::Rebuild);
    phonePanel_->setChannels([this] { return channelPanel_->Block(); });
    connect(phonePanel_, &TClassChildGroupBox_447C760::ImageReady, this, &TClassMainForm_4335C70::refreshCodeView);
    generator_->setInputs(
        {[this] { return imageDigits_; }, [] { return kLastRecord; }, [] { return toByteArray(kHeaderLine); }});
    connect(generator_, &TClassMultiElement_447D1B0::ClearLines, this, [this] { lines_.ClearLines(); });
    connect(generator_, &TClassMultiElement_447D1B0::InsertLine, this,
            [this](int index) { lines_.InsertLine(index, view(generator_->CurrentLine())); });
}

// The buttons and their shortcuts; a value the fields put their maximum in
// place of is said in the status bar for a while.
void TClassMainForm_4335C70::connectCommands()
{
    for (NumericField* field : client_->findChildren<NumericField*>())
        connect(field, &NumericField::ValueClamped, this, [this, field](const QString& typed, unsigned maximum) {
            const QString shown = typed.size() > 12 ? typed.left(12) + QChar(0x2026) : typed;
            // A named channel's delay says whose row it is.
            const QString row =
                channelPrefix(channelPanel_->channelOfDelayField(field) + 1, channelPanel_->channelNames());
            statusBar()->showMessage(row + QStringLiteral("%1 больше %2: записано %2").arg(shown).arg(maximum),
                                     kPassingMessageMs);
        });
    connect(phonePanel_, &TClassChildGroupBox_447C760::FillReported, this,
            [this](const QString& message) { statusBar()->showMessage(message, kPassingMessageMs); });
    connect(phonePanel_, &TClassChildGroupBox_447C760::PasteRefused, this, [this](const QString& message) {
        pasteRefusal_ = message;
        statusBar()->showMessage(message, kPassingMessageMs);
    });
    // A refusal still shown once the numbers have changed would speak of a paste the user has moved on from.
    connect(phonePanel_, &TClassChildGroupBox_447C760::InputChanged, this, [this] {
        if (!pasteRefusal_.isEmpty() && statusBar()->currentMessage() == pasteRefusal_)
            statusBar()->clearMessage();
        pasteRefusal_.clear();
    });
    // Each button and shortcut runs its file action, which says what it does.
    FileActions* actions = fileActions_.get();
    connect(saveButton_, &QPushButton::clicked, this, [actions] { actions->save(); });
    connect(helpButton_, &QPushButton::clicked, helpWindow_, &TClassChildForm_447E7B0::Show);
    connect(loadButton_, &QPushButton::clicked, this, [actions] { actions->loadSettings(); });
    connect(firmwareButton_, &QPushButton::clicked, this, [actions] { actions->writeFirmware(); });
    connect(sheetButton_, &QPushButton::clicked, this, [actions] { actions->saveSheet(); });
    connect(comparisonButton_, &QPushButton::clicked, this, [actions] { actions->compareWithFile(); });

    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [actions] { actions->save(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated, this,
            [actions] { actions->loadSettings(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, helpWindow_,
            &TClassChildForm_447E7B0::Show);
}

// The Tab order, names for screen readers, the first focus.
void TClassMainForm_4335C70::setUpKeyboard()
{
    setUpKeyboardAccess(*channelPanel_, *phonePanel_, *codeView_,
                        {saveButton_, helpButton_, loadButton_, firmwareButton_, sheetButton_, comparisonButton_});
    channelPanel_->delayField(0)->setFocus();
}

void TClassMainForm_4335C70::setDialogs(std::unique_ptr<UserDialogs> dialogs)
{
    fileActions_->setDialogs(std::move(dialogs));
}

void TClassMainForm_4335C70::setSheetFonts(const SheetFonts& fonts)
{
    fileActions_->setSheetFonts(fonts);
}

void TClassMainForm_4335C70::refreshCodeView()
{
    const QByteArray image = phonePanel_->Image();
    codeView_->clear();
    codeView_->setPlainText(fromCp1251(image));

    std::string digits;
    formImageDigits(view(phonePanel_->Image()), digits);
    imageDigits_ = toByteArray(digits);
    generator_->Generate();
    refreshStatusLine();
    fileActions_->refreshTitle();
}

QString TClassMainForm_4335C70::statusLine() const
{
    return warningSummary_.isEmpty() ? statusText_->text() : warningText_->toolTip();
}

void TClassMainForm_4335C70::refreshStatusLine()
{
    // Numbers that cannot be written first, then the likely mistakes.
    const std::vector<PhoneProblem> problems = checkPhones(phonePanel_->settings());
    const std::vector<PhoneWarning>& warnings = phonePanel_->warnings();
    const PhoneOwners& owners = phonePanel_->owners();
    if (problems.empty() && warnings.empty()) {
        warningSummary_.clear();
        warningText_->setToolTip(QString());
        showStatusLine();
        return;
    }
    QStringList parts;
    QStringList details;
    if (!problems.empty())
        parts << phoneProblemSummary(problems, owners);
    for (const PhoneProblem& problem : problems)
        details << phoneProblemText(problem, owners);
    if (!warnings.empty())
        parts << phoneWarningSummary(warnings, owners);
    for (const PhoneWarning& warning : warnings)
        details << phoneWarningText(warning);
    const QString summary = parts.join(QStringLiteral(". "));
    const QString whole = summary + QStringLiteral(".\n\n") + details.join(QLatin1Char('\n'));
    if (warningText_->toolTip() != whole) {
        QPalette palette = statusBar()->palette();
        const bool onlyNotices = std::all_of(warnings.begin(), warnings.end(), isNotice);
        palette.setColor(QPalette::Window, markBackground(palette, !problems.empty() ? FieldMark::Error
                                                                   : onlyNotices     ? FieldMark::Notice
                                                                                     : FieldMark::Warning));
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
        warningText_->setPalette(palette);
        warningSummary_ = summary;
        warningText_->setToolTip(whole);
        elideWarningLine();
    }
    showStatusLine();
}

void TClassMainForm_4335C70::showSite()
{
    channelPanel_->setChannelNames(site_->details().texts.channelNames);
    phonePanel_->setOwners(site_->details().texts.phoneOwners);
    refreshStatusLine();
    fileActions_->refreshTitle();
}

// One line, shortened to the window's width; whole in the tooltip.
void TClassMainForm_4335C70::elideWarningLine()
{
    const int room = width() - 20;
    warningText_->setText(warningText_->fontMetrics().elidedText(warningSummary_, Qt::ElideRight, room));
}

void TClassMainForm_4335C70::showStatusLine()
{
    const bool message = !statusBar()->currentMessage().isEmpty();
    const bool warned = !warningSummary_.isEmpty();
    statusText_->setVisible(!message && !warned);
    warningText_->setVisible(!message && warned);
}

void TClassMainForm_4335C70::placeOnScreen(const QRect& available)
{
    // The menu bar and the status bar take their heights from the room; the menu bar's as the
    // window's layout gives it, with the pixel below it that Windows' style adds to its size hint.
    const int statusHeight = statusBar()->sizeHint().height() + menuBar()->heightForWidth(kClientWidth);
    const int scrollBar = scrollArea_->verticalScrollBar()->sizeHint().width();
    // The room the client area may take, frame and title bar set aside; the
    // button bar takes its fixed part of it, the fields' area the rest.
    const int roomHeight = std::max(100, available.height() - kFrameAllowance.height() - statusHeight);
    const int roomWidth = std::max(100, available.width() - kFrameAllowance.width());
    const bool scrollsDown = kControlsHeight > roomHeight;
    const int height = std::min(kControlsHeight, roomHeight);
    int width = kClientWidth + (scrollsDown ? scrollBar : 0);
    const bool scrollsAcross = width > roomWidth;
    width = std::min(width, roomWidth);
    scrollArea_->setVerticalScrollBarPolicy(scrollsDown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scrollArea_->setHorizontalScrollBarPolicy(scrollsAcross ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setFixedSize(width, height + statusHeight + (scrollsAcross ? scrollBar : 0));
    if (available.isValid())
        move(centredPosition(available, size() + kFrameAllowance));
}

void TClassMainForm_4335C70::showEvent(QShowEvent* event)
{
    if (!shownBefore_) {
        shownBefore_ = true;
        placeOnScreen(availableArea(*this));
        elideWarningLine(); // to the width the window got
    }
    QMainWindow::showEvent(event);
}

void TClassMainForm_4335C70::closeEvent(QCloseEvent* event)
{
    if (!fileActions_->settleUnsavedChanges(QStringLiteral("Закрытие конфигуратора"))) {
        event->ignore();
        return;
    }
    helpWindow_->close();
    QMainWindow::closeEvent(event);
}

void TClassMainForm_4335C70::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TClassMainForm_4335C70::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has finished: a refusal's message box must not hold the drag.
    QMetaObject::invokeMethod(
        this, [this, path] { siteActions_->open(path); }, Qt::QueuedConnection);
}

} // namespace velmora
