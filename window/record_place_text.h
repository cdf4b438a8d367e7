#pragma once

#include <QString>

#include <string_view>

namespace velmora {

// A place in a site's record or a template (a JSON pointer such as
// "/settings/channels/3/triggerDelay") in an installer's words, from the
// setting table and the site's text table: «канал 4, задержка срабатывания».
// A key the tables do not know is kept as it is written; empty when they
// know none of its keys, and for the record as a whole.
QString recordPlaceText(std::string_view pointer);

} // namespace velmora
