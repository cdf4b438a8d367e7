#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace velmora {

class FileActions;
class SiteSession;
struct Preparation;

// «Подготовить объект…»: the site's firmware copy and settings sheet
// written into its folder in one action. A site without a folder, or with
// changes not saved, is saved first (a name asked only when it has none);
// numbers that are not valid are refused and the phone warnings asked as
// the firmware write asks them. The delivered firmware is the one the
// sites folder remembers for the site's variant; only when there is none,
// or it went, changed or is another variant's, is a file asked for. All
// going well, nothing is asked: the status bar says what was written.
class PrepareAction {
public:
    struct Units {
        QWidget* window;
        FileActions* files;
        SiteSession* site;
        std::function<bool()> saveSite; // «Сохранить объект»: true when written
    };

    explicit PrepareAction(const Units& units);

    void run();

private:
    // The delivered firmware, asked for; none when cancelled.
    std::optional<std::string> askFirmware(const QString& title);
    void succeed(const Preparation& done);

    QWidget* window_;
    FileActions& files_;
    SiteSession& site_;
    std::function<bool()> saveSite_;
};

} // namespace velmora
