#include "window/local_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "settings/utf8.h"

namespace velmora {

namespace {

#ifndef _WIN32
// A byte that is not part of valid UTF-8 is kept as U+DC00 + the byte (only
// bytes 80h..FFh can be invalid, hence U+DC80..U+DCFF).
constexpr char16_t kKeptByteBase = 0xDC00;

// A low surrogate after a high one is half of a character beyond U+FFFF, not a kept byte.
bool isKeptByte(const QString& path, qsizetype at)
{
    const char16_t c = path[at].unicode();
    return c >= 0xDC80 && c <= 0xDCFF && (at == 0 || !path[at - 1].isHighSurrogate());
}
#endif

} // namespace

QString pathFromSystem(const QByteArray& bytes)
{
#ifdef _WIN32
    // Qt's own form, '/' throughout: the engine joins with '\' what it was
    // given with '/', and the same folder must read the same everywhere.
    return QDir::fromNativeSeparators(QString::fromUtf8(bytes));
#else
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QString path;
    qsizetype runStart = 0;
    qsizetype at = 0;
    const auto endRun = [&] { path += QFile::decodeName(bytes.mid(runStart, at - runStart)); };
    while (at < bytes.size()) {
        if (const std::optional<Utf8Character> character = utf8CharacterAt(view, static_cast<std::size_t>(at))) {
            at += static_cast<qsizetype>(character->length);
            continue;
        }
        endRun();
        path += QChar(static_cast<char16_t>(kKeptByteBase + static_cast<unsigned char>(bytes[at])));
        runStart = ++at;
    }
    endRun();
    return path;
#endif
}

QString pathFromEngine(const std::string& path)
{
    return pathFromSystem(QByteArray::fromStdString(path));
}

std::string enginePath(const QString& path)
{
#ifdef _WIN32
    return path.toStdString();
#else
    std::string bytes;
    qsizetype runStart = 0;
    const auto endRun = [&](qsizetype end) {
        bytes += QFile::encodeName(path.mid(runStart, end - runStart)).toStdString();
    };
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (!isKeptByte(path, at))
            continue;
        endRun(at);
        bytes += static_cast<char>(path[at].unicode() - kKeptByteBase);
        runStart = at + 1;
    }
    endRun(path.size());
    return bytes;
#endif
}

QString shownPath(const QString& path)
{
#ifdef _WIN32
    return path;
#else
    QString shown = path;
    for (qsizetype at = 0; at < shown.size(); ++at)
        if (isKeptByte(path, at))
            shown[at] = QChar::ReplacementCharacter;
    return shown;
#endif
}

QString fullPath(const QString& path)
{
    return QDir::toNativeSeparators(shownPath(absolutePath(path)));
}

QString fullPath(const std::string& path)
{
    return fullPath(pathFromEngine(path));
}

bool pathExists(const QString& path)
{
#ifdef _WIN32
    return QFileInfo::exists(path);
#else
    std::error_code error;
    return std::filesystem::exists(enginePath(path), error);
#endif
}

QString absolutePath(const QString& path)
{
#ifdef _WIN32
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
#else
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    // The current folder's own bytes, not Qt's reading of them.
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) // removed meanwhile: the name stays relative, and the engine says why it fails
        return QDir::cleanPath(path);
    return QDir::cleanPath(pathFromEngine(current.native()) + QLatin1Char('/') + path);
#endif
}

QString folderOf(const QString& path)
{
#ifdef _WIN32
    return QFileInfo(path).absolutePath();
#else
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
#endif
}

QString pathInFolder(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString fileNameOf(const QString& path)
{
    // Windows paths may use either slash.
    return path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
}

QString nameWithoutExtension(const QString& path)
{
    const QString name = fileNameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace velmora
