#pragma once

// What the site dialogs ask and answer, as plain values: the window's site
// actions hand them to UserDialogs, and tests answer them the same way.

#include <QString>
#include <QStringList>

#include <optional>

#include "sites/site_record.h"

namespace velmora {

// What «Объект…» shows and edits: the site's texts, the channel names and
// the number owners, and the firmware variant. The settings stay in the
// main window.
struct SiteDetails {
    SiteTexts texts;
    FirmwareVariant variant = FirmwareVariant::Discrete8;

    bool operator==(const SiteDetails&) const = default;
};

// What the register «Объекты…» was closed with.
struct RegisterChoice {
    enum class Action { Open, New };
    Action action = Action::Open;
    QString folder; // Open: the site's folder
};

// How a new site starts: the defaults (no template), or template `index`
// of the offered list.
struct NewSiteStart {
    std::optional<int> templateIndex;
};

// What to do with a record that changed on disk since the window read it.
enum class ChangedRecordAnswer {
    Overwrite, // write the window's site over it: the other change is lost
    Reload,    // take what is on disk: the window's changes to the site are lost
    Cancel,    // write nothing, change nothing
};

} // namespace velmora
