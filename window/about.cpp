#include "window/about.h"

#include <QMessageBox>

#include "window/maker_info.h"

#include <cerrno>
#include <cstring>

namespace velmora {

namespace {

constexpr std::string_view kConsoleHelp =
    "Usage: velmora-configurator [FILE]\n"
    "  or:  velmora-configurator /ih\n"
    "Velmora EEPROM configurator: the window (in Russian) that turns the settings of a\n"
    "Velmora GSM alarm into the Intel HEX lines for the data EEPROM area of its PIC16\n"
    "firmware file, and writes them into a firmware file.\n"
    "\n"
    "  FILE        a HEX file whose settings fill the window at start\n"
    "  /ih         show only the about box: the program's name and version\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "velmora-eeprom does the same on the command line, without a window.\n";

} // namespace

bool isAboutArgument(std::string_view first)
{
    // The size test comes first because front() and back() need a character, and a lone quote
    // would otherwise match as both ends.
    if (first.size() >= 2 && first.front() == '"' && first.back() == '"')
        first = first.substr(1, first.size() - 2);
    return first == "/ih";
}

void showAbout()
{
    const QString name = QString::fromUtf8(maker::kProgramName);
    QMessageBox box(QMessageBox::NoIcon, name,
                    QStringLiteral("%1\nВерсия %2\n%3")
                        .arg(name, QString::fromUtf8(maker::kVersion), QString::fromUtf8(maker::kWebSite)),
                    QMessageBox::Ok);
    // Blocks in its own event loop until the box is closed.
    box.exec();
}

std::string consoleText(std::string_view first)
{
    if (first == "--help")
        return std::string(kConsoleHelp);
    if (first == "--version")
        return std::string("velmora-configurator ") + maker::kVersion + "\n";
    return {};
}

int printConsoleText(std::string_view text, std::FILE* out, std::FILE* err)
{
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (written && std::fflush(out) == 0 && !std::ferror(out))
        return 0;
    const int error = errno;
    const std::string line = std::string("velmora-configurator: cannot write to standard output: ") +
                             (error != 0 ? std::strerror(error) : "write error") + "\n";
    std::fwrite(line.data(), 1, line.size(), err);
    std::fflush(err);
    return 1;
}

} // namespace velmora
