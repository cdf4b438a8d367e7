#pragma once

// An absolute POSIX path as the window shows it on this system: unchanged on
// Linux, with the drive and backslashes on Windows ("C:\\tmp\\fw.hex").

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <string_view>

inline QString asShown(std::string_view utf8)
{
    const QString path = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
