#include "window/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>

#include "files/atomic_file.h"
#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/eeprom_output.h"
#include "hex/image_text.h"
#include "settings/phone_check.h"
#include "sheet/settings_sheet.h"
#include "sheet/sheet_pdf.h"
#include "window/channel_panel.h"
#include "window/common/cp1251.h"
#include "window/common/field_mark.h"
#include "window/common/read_only_text_box.h"
#include "window/common/ui_font.h"
#include "window/common/widget_geometry.h"
#include "window/common/window_placement.h"
#include "window/comparison_dialog.h"
#include "window/dialog_titles.h"
#include "window/file_error_text.h"
#include "window/help_window.h"
#include "window/hex_output_unit.h"
#include "window/keyboard_access.h"
#include "window/maker_info.h"
#include "window/numeric_field.h"
#include "window/phone_panel.h"
#include "window/phone_problem_text.h"
#include "window/phone_warning_text.h"
#include "window/sheet_messages.h"
#include "window/user_dialogs.h"

#include <algorithm>
#include <string>

// The icons and the help text are compiled into the window's library.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace velmora {

namespace {

const char* const kCaptionPrefix = "Конфигуратор EEPROM для GSM сигнализации ";
const char* const kLoadTitle = "Загрузка настроек из HEX";
const char* const kFirmwareTitle = "Запись в файл прошивки";
const char* const kFirmwareSourceTitle = "Выберите файл прошивки";
// The name the sheet's save dialog offers.
const char* const kSheetName = "Лист_настроек_Velmora.pdf";

// What the window system adds around the client area (title bar and frame),
// for placing the window before it is shown and its frame is known.
constexpr QSize kFrameAllowance{5, 40};
// How long the status bar confirms a saved file.
constexpr int kConfirmationMs = 15000;

// The captions mark their Alt-letter with "&" (it is underlined, not shown).
constexpr Geometry kCodeView{10, 535, 465, 60};
constexpr PlacedText kSaveButton{"&Сохранить HEX код для файла прошивки", {10, 605, 245, 20}};
constexpr PlacedText kHelpButton{"Сп&равка", {390, 605, 85, 20}};
// The file buttons, a row of their own below.
constexpr PlacedText kLoadButton{"&Загрузить настройки из HEX…", {10, 630, 245, 20}};
constexpr PlacedText kFirmwareButton{"Записать в файл &прошивки…", {260, 630, 215, 20}};
// The settings sheet and the comparison, a third row.
constexpr PlacedText kSheetButton{"&Лист настроек…", {10, 655, 245, 20}};
constexpr PlacedText kComparisonButton{"Сравнить с &файлом…", {260, 655, 215, 20}};
constexpr PlacedText kCodeLabel{"Код EEPROM", {20, 515, 72, 17}};
constexpr Geometry kChannelPanel{10, 10, 465, 289};
constexpr Geometry kPhonePanel{10, 305, 465, 208};

// The controls' area: the rightmost and lowest control plus the same 10-pixel margin.
constexpr int kClientWidth = kCodeView.left + kCodeView.width + 10;
constexpr int kControlsHeight = kSheetButton.geometry.top + kSheetButton.geometry.height + 10;

QPushButton* makeButton(const PlacedText& control, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(control.text), parent);
    button->setGeometry(control.geometry.rect());
    button->setAutoDefault(true); // Enter presses the focused button, as Space does
    return button;
}

QString joinLines(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

// A file that could not be written: where, why, what to do; the old file is kept.
QString writeFailureText(const FileError& error)
{
    QStringList text{QStringLiteral("Не удалось записать файл:"), fullPath(error.path), QString(),
                     QStringLiteral("Причина: ") + reasonText(error)};
    if (const QString step = nextStepText(error, SourceFile::Settings); !step.isEmpty())
        text << step;
    return joinLines(text << QString() << QStringLiteral("Файл на диске не изменён."));
}

// A file's path as the engine takes it: UTF-8 on every system.
std::string enginePath(const QString& path)
{
    return path.toStdString();
}

// The one local file a drag carries, if it carries exactly one.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return QString();
    return data->urls().first().toLocalFile();
}

} // namespace

TClassMainForm_4335C70::TClassMainForm_4335C70(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      dialogs_(std::make_unique<QtUserDialogs>())
{
    initResources();
    setWindowTitle(QString::fromUtf8(kCaptionPrefix) + QString::fromUtf8(maker::kWebSite));
    setWindowIcon(QIcon(QStringLiteral(":/ICON0")));
    setFont(uiFont());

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

    // The controls keep their places on a client of fixed size, inside an
    // area that scrolls where the screen is too small for it.
    client_ = new QWidget;
    client_->setFixedSize(kClientWidth, kControlsHeight);
    QWidget* client = client_;
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidget(client_);
    setCentralWidget(scrollArea_);

    codeView_ = makeReadOnlyTextBox(client, kCodeView.rect(), Qt::ScrollBarAlwaysOff);
    codeView_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    codeView_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    codeView_->setUndoRedoEnabled(false); // replaced whole on every change; no history to keep

    saveButton_ = makeButton(kSaveButton, client);
    helpButton_ = makeButton(kHelpButton, client);
    loadButton_ = makeButton(kLoadButton, client);
    firmwareButton_ = makeButton(kFirmwareButton, client);
    sheetButton_ = makeButton(kSheetButton, client);
    comparisonButton_ = makeButton(kComparisonButton, client);
    auto* codeLabel = new QLabel(QString::fromUtf8(kCodeLabel.text), client);
    codeLabel->move(kCodeLabel.geometry.left, kCodeLabel.geometry.top);
    codeLabel->adjustSize();
    codeLabel->setBuddy(codeView_);
    codeView_->setAccessibleName(QString::fromUtf8(kCodeLabel.text));
    codeView_->setTabChangesFocus(true);

    channelPanel_ = new TClassChildGroupBox_3EBE4C0(client);
    channelPanel_->setGeometry(kChannelPanel.rect());
    phonePanel_ = new TClassChildGroupBox_447C760(client);
    phonePanel_->setGeometry(kPhonePanel.rect());
    generator_ = new TClassMultiElement_447D1B0(this);
    helpWindow_ = new TClassChildForm_447E7B0(this);

    // The connections between the units, all of them.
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
    connect(saveButton_, &QPushButton::clicked, this, &TClassMainForm_4335C70::save);
    connect(helpButton_, &QPushButton::clicked, helpWindow_, &TClassChildForm_447E7B0::Show);
    connect(loadButton_, &QPushButton::clicked, this, &TClassMainForm_4335C70::loadSettings);
    connect(firmwareButton_, &QPushButton::clicked, this, &TClassMainForm_4335C70::writeFirmware);
    connect(sheetButton_, &QPushButton::clicked, this, &TClassMainForm_4335C70::saveSheet);
    connect(comparisonButton_, &QPushButton::clicked, this, &TClassMainForm_4335C70::compareWithFile);

    // The keyboard: shortcuts, the Tab order, names for screen readers, the first focus.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &TClassMainForm_4335C70::save);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated, this,
            &TClassMainForm_4335C70::loadSettings);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, helpWindow_,
            &TClassChildForm_447E7B0::Show);
    setUpKeyboardAccess(*channelPanel_, *phonePanel_, *codeView_,
                        {saveButton_, helpButton_, loadButton_, firmwareButton_, sheetButton_, comparisonButton_});
    channelPanel_->delayField(0)->setFocus();

    // A HEX file dropped anywhere on the window loads; the fields take no drops of their own.
    setAcceptDrops(true);
    for (QWidget* child : client_->findChildren<QWidget*>())
        child->setAcceptDrops(false);

    placeOnScreen(availableArea(*this));
    refreshStatusLine();
}

TClassMainForm_4335C70::~TClassMainForm_4335C70() = default;

void TClassMainForm_4335C70::setDialogs(std::unique_ptr<UserDialogs> dialogs)
{
    dialogs_ = std::move(dialogs);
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
}

QString TClassMainForm_4335C70::statusLine() const
{
    return warningText_->isVisibleTo(statusBar()) ? warningText_->toolTip() : statusText_->text();
}

void TClassMainForm_4335C70::refreshStatusLine()
{
    const std::vector<PhoneWarning>& warnings = phonePanel_->warnings();
    if (warnings.empty()) {
        warningText_->hide();
        warningText_->setToolTip(QString());
        statusText_->show();
        return;
    }
    QStringList details;
    for (const PhoneWarning& warning : warnings)
        details << phoneWarningText(warning);
    const QString summary = phoneWarningSummary(warnings);
    const QString whole = summary + QStringLiteral(".\n\n") + details.join(QLatin1Char('\n'));
    if (warningText_->isVisibleTo(statusBar()) && warningText_->toolTip() == whole)
        return; // the same warnings as before this change
    QPalette palette = statusBar()->palette();
    palette.setColor(QPalette::Window, markBackground(palette, FieldMark::Warning));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
    warningText_->setPalette(palette);
    // One line: shortened to the window's width, whole in the tooltip.
    const int room = width() - 20;
    warningText_->setText(warningText_->fontMetrics().elidedText(summary, Qt::ElideRight, room));
    warningText_->setToolTip(whole);
    statusText_->hide();
    warningText_->show();
}

void TClassMainForm_4335C70::placeOnScreen(const QRect& available)
{
    const int statusHeight = statusBar()->sizeHint().height();
    const int scrollBar = scrollArea_->verticalScrollBar()->sizeHint().width();
    // The room the client area may take, frame and title bar set aside.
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

// Likely mistakes do not block: they are listed once more and the user decides.
bool TClassMainForm_4335C70::confirmDespiteWarnings(const QString& title, const QString& question)
{
    const std::vector<PhoneWarning>& warnings = phonePanel_->warnings();
    if (warnings.empty())
        return true;
    QStringList text{QStringLiteral("Обратите внимание:")};
    for (const PhoneWarning& warning : warnings)
        text << QStringLiteral("• ") + phoneWarningText(warning);
    text << QString() << question;
    return dialogs_->askToContinue(this, title, joinLines(text));
}

void TClassMainForm_4335C70::rememberFolderOf(const QString& path)
{
    lastFolder_ = QFileInfo(path).absolutePath();
}

// Lines made from a number that is not 11 digits would put wrong bytes into
// the alarm's EEPROM: refuse before anything is asked or written.
bool TClassMainForm_4335C70::refuseInvalidPhones(const QString& title, const QString& refusal)
{
    const auto problems = checkPhones(phonePanel_->settings());
    if (problems.empty())
        return false;
    QStringList text{refusal};
    for (const PhoneProblem& problem : problems)
        text << phoneProblemText(problem);
    text << QString() << phoneRuleText();
    dialogs_->showWarning(this, title, joinLines(text));
    return true;
}

void TClassMainForm_4335C70::save()
{
    const QString title = QString::fromUtf8(kSaveTitle);
    if (refuseInvalidPhones(title, QStringLiteral("Файл не записан: в списке есть неверные номера.")))
        return;
    if (lines_.size() != static_cast<std::size_t>(kFullHexLineCount)) {
        dialogs_->showWarning(this, title,
                              QStringLiteral("Файл не записан: HEX-код ещё не сформирован. Повторите сохранение."));
        return;
    }

    if (!confirmDespiteWarnings(title, QStringLiteral("Сохранить файл всё равно?")))
        return;

    const QDir folder(lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_);
    const QString name = saveName_.isEmpty() ? QString::fromUtf8(kDefaultSaveName) : saveName_;
    const QString path = dialogs_->askSaveFileName(this, folder.absoluteFilePath(name));
    if (path.isEmpty())
        return;
    if (auto error = writeFileAtomically(enginePath(path), lines_.fileBytes())) {
        dialogs_->showWarning(this, title, writeFailureText(*error));
        return;
    }
    rememberFolderOf(path);
    statusBar()->showMessage(QStringLiteral("Файл сохранён: ") + fullPath(path), kConfirmationMs);
}

void TClassMainForm_4335C70::loadSettings()
{
    const QString path = dialogs_->askOpenHexFileName(this, QString::fromUtf8(kLoadTitle), lastFolder_);
    if (!path.isEmpty())
        loadSettingsFrom(path);
}

void TClassMainForm_4335C70::loadSettingsFrom(const QString& file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    const std::optional<Configuration> configuration =
        readSettingsOrRefuse(path, QString::fromUtf8(kLoadTitle), QStringLiteral("Настройки не загружены."));
    if (!configuration)
        return;
    channelPanel_->showSettings(configuration->channels);
    phonePanel_->showSettings(configuration->phones);
    // One update, the same as after a change typed by the user.
    channelPanel_->Rebuild();
    rememberFolderOf(path);
    // Saving offers a name next to the file (a saved configuration's own name).
    saveName_ = QFileInfo(path).completeBaseName() + QStringLiteral(".txt");
}

void TClassMainForm_4335C70::writeFirmware()
{
    const QString title = QString::fromUtf8(kFirmwareTitle);
    if (refuseInvalidPhones(title, QStringLiteral("Файл прошивки не записан: в списке есть неверные номера.")))
        return;
    if (!confirmDespiteWarnings(title, QStringLiteral("Записать файл прошивки всё равно?")))
        return;
    const QString firmware = dialogs_->askOpenHexFileName(this, QString::fromUtf8(kFirmwareSourceTitle), lastFolder_);
    if (firmware.isEmpty())
        return;
    const QFileInfo source(firmware);
    const QString suggested = source.dir().filePath(source.completeBaseName() + QStringLiteral("_EEPROM.hex"));
    const QString output = dialogs_->askFirmwareCopyName(this, suggested);
    if (output.isEmpty())
        return;

    const Configuration configuration = currentConfiguration();
    const FirmwarePatchResult result = patchFirmwareFile(enginePath(firmware), enginePath(output), configuration);
    if (result.error) {
        dialogs_->showWarning(this, title,
                              joinLines({QStringLiteral("Файл прошивки не записан."), QString(),
                                         fileErrorText(*result.error, SourceFile::Firmware), QString(),
                                         QStringLiteral("Файл на диске не изменён.")}));
        return;
    }
    rememberFolderOf(output);
    QStringList lines{QStringLiteral("Файл прошивки записан и проверен:"), output, QString(),
                      QStringLiteral("Его область EEPROM содержит текущие настройки, "
                                     "остальное содержимое взято из файла:"),
                      firmware};
    for (const FileWarning& warning : result.warnings)
        if (warning.problem == Problem::NoConfigurationWord)
            lines << QString()
                  << QStringLiteral(
                         "Внимание: в файле нет слова конфигурации (адреса 400Eh–400Fh). "
                         "Проверьте, что это полный файл прошивки.");
    dialogs_->showInformation(this, title, joinLines(lines));
}

std::optional<QString> TClassMainForm_4335C70::askSite(const QString& title)
{
    QString site = siteText_;
    for (;;) {
        const std::optional<QString> answer = dialogs_->askSiteText(this, site);
        if (!answer)
            return std::nullopt;
        site = answer->trimmed();
        const SiteProblem problem = checkSite(site.toStdString());
        if (problem == SiteProblem::None)
            return site;
        // Asked again with the text as it was, to be corrected.
        dialogs_->showWarning(this, title, siteProblemText(problem));
    }
}

void TClassMainForm_4335C70::saveSheet()
{
    const QString title = QString::fromUtf8(kSheetTitle);
    if (refuseInvalidPhones(title, QStringLiteral("Лист настроек не составлен: в списке есть неверные номера.")))
        return;
    const std::optional<QString> site = askSite(title);
    if (!site)
        return;
    siteText_ = *site;

    // Made before a file is asked for: a sheet that cannot be made is not saved anywhere.
    const Configuration configuration = currentConfiguration();
    const std::optional<SettingsSheet> sheet = makeSettingsSheet(configuration, site->toStdString(), today());
    if (!sheet) // the numbers were checked above
        return;
    const SheetPdf pdf = sheetPdf(*sheet, sheetFonts_);
    if (pdf.error) {
        dialogs_->showWarning(this, title, sheetPdfErrorText(*pdf.error));
        return;
    }

    const QDir folder(lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_);
    const QString path = dialogs_->askSheetFileName(this, folder.absoluteFilePath(QString::fromUtf8(kSheetName)));
    if (path.isEmpty())
        return;
    if (auto error = writeFileAtomically(enginePath(path), pdf.bytes)) {
        dialogs_->showWarning(this, title, writeFailureText(*error));
        return;
    }
    rememberFolderOf(path);
    statusBar()->showMessage(QStringLiteral("Лист настроек сохранён: ") + fullPath(path), kConfirmationMs);
}

Configuration TClassMainForm_4335C70::currentConfiguration() const
{
    return {channelPanel_->settings(), phonePanel_->settings()};
}

std::optional<Configuration> TClassMainForm_4335C70::readSettingsOrRefuse(const QString& path, const QString& title,
                                                                          const QString& headline)
{
    const SettingsFileReading reading = readSettingsFile(enginePath(path));
    if (!reading.error)
        return reading.configuration;
    dialogs_->showWarning(this, title,
                          joinLines({headline, QString(), fileErrorText(*reading.error), QString(),
                                     QStringLiteral("Поля окна не изменены.")}));
    return std::nullopt;
}

void TClassMainForm_4335C70::compareWithFile()
{
    const QString title = QString::fromUtf8(kComparisonTitle);
    const QString chosen = dialogs_->askOpenHexFileName(this, title, lastFolder_);
    if (chosen.isEmpty())
        return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const std::optional<Configuration> configuration =
        readSettingsOrRefuse(path, title, QStringLiteral("Сравнение не выполнено."));
    if (!configuration)
        return;
    rememberFolderOf(path);
    dialogs_->showComparison(this, settingsComparison(fullPath(path), currentConfiguration(), *configuration));
}

void TClassMainForm_4335C70::showEvent(QShowEvent* event)
{
    if (!shownBefore_) {
        shownBefore_ = true;
        placeOnScreen(availableArea(*this));
    }
    QMainWindow::showEvent(event);
}

void TClassMainForm_4335C70::closeEvent(QCloseEvent* event)
{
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
        this, [this, path] { loadSettingsFrom(path); }, Qt::QueuedConnection);
}

} // namespace velmora
