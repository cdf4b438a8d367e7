/*
 * Builds the main window and joins its parts. When the phone panel reports a new image,
 * refreshCodeView shows it as text, derives the digits from it and starts the generator, whose
 * signals refill lines_, the list that save() writes out. loadSettings goes the other way, from a
 * HEX file into both panels. writeFirmware hands the panels' settings to patchFirmwareFile and
 * does not use lines_. Both writing paths refuse invalid phone numbers before they ask for a file
 * name.
 */
#include "app/widgets/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "app/configuration.h"
#include "app/image_digits.h"
#include "app/widgets/dialog_titles.h"
#include "app/widgets/file_error_text.h"
#include "app/widgets/help_window.h"
#include "app/widgets/maker_info.h"
#include "app/widgets/user_dialogs.h"
#include "channels/widgets/channel_panel.h"
#include "files/atomic_file.h"
#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/widgets/hex_output_unit.h"
#include "phones/phone_check.h"
#include "phones/widgets/phone_panel.h"
#include "phones/widgets/phone_problem_text.h"
#include "ui_common/cp1251.h"
#include "ui_common/read_only_text_box.h"
#include "ui_common/ui_font.h"
#include "ui_common/widget_geometry.h"
#include "ui_common/window_placement.h"

// The icons and the help text are compiled into the window's library.
static void initResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function has to stay outside
    // velmora.
    Q_INIT_RESOURCE(resources);
}

namespace velmora {

namespace {

const char* const kCaptionPrefix = "Конфигуратор EEPROM для GSM сигнализации ";
const char* const kLoadTitle = "Загрузка настроек из HEX";
const char* const kFirmwareTitle = "Запись в файл прошивки";
const char* const kFirmwareSourceTitle = "Выберите файл прошивки";

// The window as a whole, frame and title bar included, for centring.
constexpr QSize kOuterSize{490, 685};

constexpr Geometry kCodeView{10, 535, 465, 60};
constexpr PlacedText kSaveButton{"Сохранить HEX код для файла прошивки", {10, 605, 245, 20}};
constexpr PlacedText kHelpButton{"Справка", {390, 605, 85, 20}};
// The file buttons, a row of their own below.
constexpr PlacedText kLoadButton{"Загрузить настройки из HEX…", {10, 630, 245, 20}};
constexpr PlacedText kFirmwareButton{"Записать в файл прошивки…", {260, 630, 215, 20}};
constexpr PlacedText kCodeLabel{"Код EEPROM", {20, 515, 72, 17}};
constexpr Geometry kChannelPanel{10, 10, 465, 289};
constexpr Geometry kPhonePanel{10, 305, 465, 208};

// The controls' area: the rightmost and lowest control plus the same 10-pixel margin.
constexpr int kClientWidth = kCodeView.left + kCodeView.width + 10;
// 630 + 20 + 10 = 660, and the width above is 10 + 465 + 10 = 485. Each is taken from one named
// control, so a control placed lower or further right has to replace it here.
constexpr int kControlsHeight = kLoadButton.geometry.top + kLoadButton.geometry.height + 10;

QPushButton* makeButton(const PlacedText& control, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(control.text), parent);
    button->setGeometry(control.geometry.rect());
    return button;
}

QString joinLines(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Qt::CustomizeWindowHint drops the default title bar hints, so the wanted ones are listed; there
// is no maximize button, which fits the fixed size set at the end. The widgets made here get a Qt
// parent, which deletes them.
TClassMainForm_4335C70::TClassMainForm_4335C70(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      dialogs_(std::make_unique<QtUserDialogs>())
{
    // Has to come before the icon is looked up under ":/ICON0".
    initResources();
    setWindowTitle(QString::fromUtf8(kCaptionPrefix) + QString::fromUtf8(maker::kWebSite));
    setWindowIcon(QIcon(QStringLiteral(":/ICON0")));
    setFont(uiFont());

    statusText_ =
        new QLabel(QStringLiteral("%1  %2").arg(QString::fromUtf8(maker::kContact), QString::fromUtf8(maker::kYear)));
    statusText_->setAlignment(Qt::AlignCenter);
    // The status bar takes ownership of the label, and the stretch of 1 gives it the free width to
    // be centred in.
    statusBar()->addWidget(statusText_, 1);
    statusBar()->setSizeGripEnabled(false);

    auto* client = new QWidget(this);
    setCentralWidget(client);

    codeView_ = makeReadOnlyTextBox(client, kCodeView.rect(), Qt::ScrollBarAlwaysOff);
    codeView_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    codeView_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    codeView_->setUndoRedoEnabled(false); // replaced whole on every change; no history to keep

    saveButton_ = makeButton(kSaveButton, client);
    helpButton_ = makeButton(kHelpButton, client);
    loadButton_ = makeButton(kLoadButton, client);
    firmwareButton_ = makeButton(kFirmwareButton, client);
    auto* codeLabel = new QLabel(QString::fromUtf8(kCodeLabel.text), client);
    codeLabel->move(kCodeLabel.geometry.left, kCodeLabel.geometry.top);
    codeLabel->adjustSize();

    channelPanel_ = new TClassChildGroupBox_3EBE4C0(client);
    channelPanel_->setGeometry(kChannelPanel.rect());
    phonePanel_ = new TClassChildGroupBox_447C760(client);
    phonePanel_->setGeometry(kPhonePanel.rect());
    generator_ = new TClassMultiElement_447D1B0(this);
    helpWindow_ = new TClassChildForm_447E7B0(this);

    // The connections between the units, all of them.
    connect(channelPanel_, &TClassChildGroupBox_3EBE4C0::BlockReady, phonePanel_,
            &TClassChildGroupBox_447C760::Assemble);
    // A change in the phone list starts at the channel panel's Rebuild, the same entry that
    // loadSettings uses.
    connect(phonePanel_, &TClassChildGroupBox_447C760::InputChanged, channelPanel_,
            &TClassChildGroupBox_3EBE4C0::Rebuild);
    // The phone panel gets a function instead of a value, so it can ask for the current channel
    // block when it needs it.
    phonePanel_->setChannels([this] { return channelPanel_->Block(); });
    connect(phonePanel_, &TClassChildGroupBox_447C760::ImageReady, this, &TClassMainForm_4335C70::refreshCodeView);
    // imageDigits_ is read when the generator asks for it, so it has to be up to date before
    // Generate() is called.
    generator_->setInputs(
        {[this] { return imageDigits_; }, [] { return kLastRecord; }, [] { return toByteArray(kHeaderLine); }});
    connect(generator_, &TClassMultiElement_447D1B0::ClearLines, this, [this] { lines_.ClearLines(); });
    // The signal carries just the index, and the text is fetched while the signal is being
    // handled. The connection therefore has to stay direct; a queued one would find whatever line
    // is current later.
    connect(generator_, &TClassMultiElement_447D1B0::InsertLine, this,
            [this](int index) { lines_.InsertLine(index, view(generator_->CurrentLine())); });
    connect(saveButton_, &QPushButton::clicked, this, &TClassMainForm_4335C70::save);
    connect(helpButton_, &QPushButton::clicked, helpWindow_, &TClassChildForm_447E7B0::Show);
    connect(loadButton_, &QPushButton::clicked, this, &TClassMainForm_4335C70::loadSettings);
    connect(firmwareButton_, &QPushButton::clicked, this, &TClassMainForm_4335C70::writeFirmware);

    // The status bar lies inside the main window, below the central widget, so its height is added
    // to the 660 of the controls.
    setFixedSize(kClientWidth, kControlsHeight + statusBar()->sizeHint().height());
    centreOnScreen(*this, kOuterSize);
}

// Defined here, where UserDialogs is a complete type, as deleting through its std::unique_ptr
// requires.
TClassMainForm_4335C70::~TClassMainForm_4335C70() = default;

// Takes ownership and destroys the former dialogs. Null must not be passed, since the actions
// below use the pointer without a test.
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
    // Stored before Generate(), which reads the digits through the function given to setInputs; in
    // the other order the lines would belong to the previous image.
    imageDigits_ = toByteArray(digits);
    generator_->Generate();
}

// Lines made from a number that is not 11 digits would put wrong bytes into
// the alarm's EEPROM: refuse before anything is asked or written.
bool TClassMainForm_4335C70::refuseInvalidPhones(const QString& title, const QString& refusal)
{
    // Checks what the panel holds now. A result of true means the user has been told and the
    // caller must stop.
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
    // A list that was cleared and not completely refilled has another count. It is tested before
    // the dialog, so no name is asked for in vain.
    if (lines_.size() != static_cast<std::size_t>(kFullHexLineCount)) {
        dialogs_->showWarning(this, title,
                              QStringLiteral("Файл не записан: HEX-код ещё не сформирован. Повторите сохранение."));
        return;
    }

    const QString path = dialogs_->askSaveFileName(this);
    if (path.isEmpty())
        return;
    // The message below can say that the file on disk is unchanged because a failed atomic write
    // leaves an existing target as it was.
    if (auto error = writeFileAtomically(QFile::encodeName(path).toStdString(), lines_.fileBytes())) {
        dialogs_->showWarning(this, title,
                              joinLines({QStringLiteral("Не удалось записать файл:"), path, QString(),
                                         QStringLiteral("Причина: ") + QString::fromLocal8Bit(error->reason.c_str()),
                                         QString(), QStringLiteral("Файл на диске не изменён.")}));
    }
}

void TClassMainForm_4335C70::loadSettings()
{
    const QString title = QString::fromUtf8(kLoadTitle);
    const QString path = dialogs_->askOpenHexFileName(this, title);
    if (path.isEmpty())
        return;
    // The whole file is read before a field is touched, so a failed reading leaves both panels as
    // they were.
    const SettingsFileReading reading = readSettingsFile(QFile::encodeName(path).toStdString());
    if (reading.error) {
        dialogs_->showWarning(
            this, title,
            joinLines({QStringLiteral("Настройки не загружены."), QString(), fileErrorText(*reading.error), QString(),
                       QStringLiteral("Поля окна не изменены.")}));
        return;
    }
    // Both panels are filled before the Rebuild, so it finds the loaded channels and phones
    // together.
    channelPanel_->showSettings(reading.configuration.channels);
    phonePanel_->showSettings(reading.configuration.phones);
    // One update, the same as after a change typed by the user.
    channelPanel_->Rebuild();
}

void TClassMainForm_4335C70::writeFirmware()
{
    const QString title = QString::fromUtf8(kFirmwareTitle);
    if (refuseInvalidPhones(title, QStringLiteral("Файл прошивки не записан: в списке есть неверные номера.")))
        return;
    const QString firmware = dialogs_->askOpenHexFileName(this, QString::fromUtf8(kFirmwareSourceTitle));
    if (firmware.isEmpty())
        return;
    const QFileInfo source(firmware);
    // "fw.v2.hex" suggests "fw.v2_EEPROM.hex" in the same folder, because completeBaseName() cuts
    // off only the last suffix.
    const QString suggested = source.dir().filePath(source.completeBaseName() + QStringLiteral("_EEPROM.hex"));
    const QString output = dialogs_->askFirmwareCopyName(this, suggested);
    if (output.isEmpty())
        return;

    // Taken straight from the panels and not from the generated lines, so the line count that
    // save() tests does not matter here.
    const Configuration configuration{channelPanel_->settings(), phonePanel_->settings()};
    const FirmwarePatchResult result = patchFirmwareFile(QFile::encodeName(firmware).toStdString(),
                                                         QFile::encodeName(output).toStdString(), configuration);
    if (result.error) {
        dialogs_->showWarning(
            this, title,
            joinLines({QStringLiteral("Файл прошивки не записан."), QString(), fileErrorText(*result.error), QString(),
                       QStringLiteral("Файл на диске не изменён.")}));
        return;
    }
    QStringList lines{QStringLiteral("Файл прошивки записан и проверен:"), output, QString(),
                      QStringLiteral("Его область EEPROM содержит текущие настройки, "
                                     "остальное содержимое взято из файла:"),
                      firmware};
    // A missing configuration word does not undo the write; it adds a note to the success message.
    for (const FileWarning& warning : result.warnings)
        if (warning.problem == Problem::NoConfigurationWord)
            lines << QString()
                  << QStringLiteral(
                         "Внимание: в файле нет слова конфигурации (адреса 400Eh–400Fh). "
                         "Проверьте, что это полный файл прошивки.");
    dialogs_->showInformation(this, title, joinLines(lines));
}

void TClassMainForm_4335C70::showEvent(QShowEvent* event)
{
    // Show events also come when the window is restored after being minimized; the flag keeps a
    // window that the user has moved where it is.
    if (!shownBefore_) {
        shownBefore_ = true;
        centreOnScreen(*this, kOuterSize);
    }
    QMainWindow::showEvent(event);
}

void TClassMainForm_4335C70::closeEvent(QCloseEvent* event)
{
    helpWindow_->close();
    QMainWindow::closeEvent(event);
}

} // namespace velmora
