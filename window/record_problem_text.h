#pragma once

#include <QString>

#include "sites/record_problem.h"
#include "sites/site_folder.h"

namespace velmora {

// Which kind of file a refused record came from.
enum class RecordFile { Site, Template };

// Why a site's record (or a template) was refused, in Russian: the file,
// the place in installer's words with its JSON pointer, the reason, and on
// a line of its own what to do. For example: «Файл объекта
// /home/montazh/Объекты/Дача/velmora-site.json не прочитан: канал 4,
// задержка срабатывания (/settings/channels/3/triggerDelay): 300 вне
// допустимых значений (0–255).» Empty for RecordProblem::None.
QString recordErrorText(const RecordError& error, RecordFile file = RecordFile::Site);

// The reason alone, without the file: «канал 4, задержка срабатывания
// (/settings/channels/3/triggerDelay): 300 вне допустимых значений (0–255)».
QString recordProblemText(const RecordError& error, RecordFile file = RecordFile::Site);

// Why a site was not written, in Russian, and what to do about it.
QString siteWriteErrorText(const SiteWriteError& error);

} // namespace velmora
