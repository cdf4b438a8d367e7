#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace velmora {

// The window's file paths are QStrings. On Linux a file name is bytes that
// need not be UTF-8 (Russian names on a Windows stick mounted without the
// right charset); Qt's own conversion (QFile::decodeName) turns such bytes
// into U+FFFD and the file cannot be found again under that name. So the
// window keeps each byte that is not part of valid UTF-8 as one character
// U+DC80..U+DCFF (a lone surrogate, which no decoded name contains), and the
// path goes back to the very same bytes. Qt's file classes (QFileInfo, QDir)
// must not be given such a path for anything but its text: they re-encode it
// and lose those bytes. On Windows paths are UTF-16 and the engine takes
// UTF-8; nothing is kept apart there.

// A path the system gave as bytes (a command-line argument, a dropped file's
// address, an engine's path); on Windows with '/' between its names, as Qt
// writes paths.
QString pathFromSystem(const QByteArray& bytes);
QString pathFromEngine(const std::string& path);

// The path as the engine's file functions take it: the exact bytes on Linux
// (QFile::encodeName for the text), UTF-8 on Windows.
std::string enginePath(const QString& path);

// The path as the user reads it: each byte that is not UTF-8 as U+FFFD.
QString shownPath(const QString& path);

// The file as the user should see it in a message: with its full folder,
// never relative, with the system's own separators (C:\Users\... on
// Windows) and U+FFFD for each byte of its name that is not UTF-8.
QString fullPath(const QString& path);
QString fullPath(const std::string& path);

// Whether a file or folder is there under the path's own bytes.
bool pathExists(const QString& path);

// The full path of `path` (relative to the current folder), cleaned of "."
// and "..", with the bytes kept.
QString absolutePath(const QString& path);

// The folder of an absolute path, and a path in a folder, with the bytes kept.
QString folderOf(const QString& path);
QString pathInFolder(const QString& folder, const QString& name);

// The file's name with its extension ("cfg.v2.hex" for "/a/cfg.v2.hex").
QString fileNameOf(const QString& path);

// The file's name without its last extension ("cfg.v2" for "/a/cfg.v2.hex").
QString nameWithoutExtension(const QString& path);

} // namespace velmora
