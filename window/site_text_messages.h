#pragma once

#include <QString>

#include "settings/site_line.h"
#include "sites/site_record.h"

namespace velmora {

// What a site's text is called at the start of a sentence, from its row's
// words: «Адрес», «Название канала 3», «Владелец номера 5». `index` counts
// a label from 0.
QString siteTextSubject(SiteText text, int index = 0);

// Why the text cannot be kept, without a subject, and what to do about it:
// «длиннее 40 знаков. Сократите текст.»; empty for SiteProblem::None.
QString siteCheckReason(const SiteCheck& check, const SiteTextRow& row);

// «Название канала 3: длиннее 40 знаков. Сократите текст.»
QString siteTextProblemText(SiteText text, int index, const SiteCheck& check);

// A site without a name: it has no folder and nothing to find it by.
QString emptySiteNameText();

} // namespace velmora
