#pragma once

// The tool's English words for a site's record that the engine refuses
// (RecordError), for a site that cannot be written (SiteWriteError), and
// for a text that the site's checks refuse. One line each, as
// velmora-eeprom prints them after its name.

#include <string>
#include <string_view>

#include "settings/site_line.h"
#include "sites/record_problem.h"
#include "sites/site_folder.h"

namespace velmora::tool {

// What the text check refuses, after "the text ": "holds a control
// character (a line break, a tab)", "is longer than 40 characters".
// `maxCharacters` and `maxLines` are the limits the text was held to.
std::string siteCheckText(const SiteCheck& check, int maxCharacters, int maxLines = 1);

// The refusal without its file: "/settings/channels/3/triggerDelay: 300 is
// out of range (0 to 255)", "line 4, column 7: the text is not valid JSON".
std::string recordReasonText(const RecordError& error);

// The refusal's words alone, without its place: "300 is out of range (0 to 255)".
std::string recordProblemWords(const RecordError& error);

// "cannot use site 'DIR': velmora-site.json: /site/name: the site's name is
// empty"; the site's folder and the record's file name come from the
// error's path. A record that could not be read says so in the file's words.
std::string englishText(const RecordError& error);

// Why `command` ("site create", "site edit") wrote nothing to the site: a
// record that would be refused, a site there already, a record changed on
// disk, a lock held too long, a folder or file that could not be written.
std::string englishText(const SiteWriteError& error, std::string_view command);

} // namespace velmora::tool
