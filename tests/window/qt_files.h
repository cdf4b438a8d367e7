#pragma once

// The shared file helpers (tests/support/file_io.h) for Qt's QString paths
// and QByteArray bytes.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <string>

#include "tests/support/file_io.h"

// The path as the engine's file functions take it: UTF-8, as the window
// hands it over.
inline std::string enginePath(const QString& path)
{
    return path.toStdString();
}

// The same path for the standard library's streams, read as UTF-8 on every
// system (a narrow string would be read in Windows' ANSI code page there).
inline std::filesystem::path streamPath(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), static_cast<std::size_t>(utf8.size())));
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    velmora::testing::writeFile(streamPath(path), bytes.toStdString());
}

inline QByteArray readFile(const QString& path)
{
    return QByteArray::fromStdString(velmora::testing::readFile(streamPath(path)));
}
