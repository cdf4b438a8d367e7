// Linked into every Qt test program (velmora_add_qtest), the screenshot
// program and the window's benchmark. Before main, each gets user folders of
// its own in a new temporary folder, removed at exit: what Qt saves while a
// test runs (the file dialogs' history and bookmarks in QtProject.conf,
// caches) never reaches the user's own files. A program may still point them
// elsewhere in its main, as qt_file_dialog_test does.
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

class OwnUserFolders {
public:
    OwnUserFolders()
    {
        std::error_code error;
        const fs::path temporary = fs::temp_directory_path(error);
#ifdef _WIN32
        folder_ = temporary / ("velmora-qt-test-" + std::to_string(::_getpid()));
        fs::create_directories(folder_, error);
        // Qt keeps its settings in the registry here: in a file in the folder instead.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdWString(folder_.wstring()));
        QStandardPaths::setTestModeEnabled(true);
#else
        std::string name = (temporary / "velmora-qt-test-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            std::abort(); // a test that cannot keep to its own folders must not run
        folder_ = name;
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            const fs::path own = folder_ / variable;
            fs::create_directory(own, error);
            ::setenv(variable, own.c_str(), 1);
        }
#endif
    }

    ~OwnUserFolders()
    {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    OwnUserFolders(const OwnUserFolders&) = delete;
    OwnUserFolders& operator=(const OwnUserFolders&) = delete;

private:
    fs::path folder_;
};

const OwnUserFolders ownUserFolders;

} // namespace
