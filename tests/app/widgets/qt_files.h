#pragma once

// The shared file helpers (tests/support/file_io.h) for Qt's QString paths
// and QByteArray bytes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

#include "tests/support/file_io.h"

// The path as the engine's file functions take it.
inline std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    velmora::testing::writeFile(native(path), bytes.toStdString());
}

inline QByteArray readFile(const QString& path)
{
    return QByteArray::fromStdString(velmora::testing::readFile(native(path)));
}
