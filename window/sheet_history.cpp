#include "window/sheet_history.h"

#include "files/file_sha256.h"
#include "settings/fingerprint.h"
#include "sites/site_time.h"
#include "window/local_path.h"
#include "window/record_problem_text.h"
#include "window/site_session.h"

namespace velmora {

QString recordSheetInHistory(SiteSession& site, const QString& sheet, const std::string& bytes,
                             const Configuration& settings)
{
    if (!site.hasFolder())
        return QString();
    HistoryEntry entry;
    entry.action = HistoryAction::Sheet;
    entry.time = localTimeNow();
    const QString path = absolutePath(sheet);
    const bool inFolder = absolutePath(folderOf(path)) == absolutePath(site.folder());
    entry.file = enginePath(inFolder ? fileNameOf(path) : path);
    entry.fileSha256 = sha256Of(bytes);
    if (const auto crc = fingerprintOf(settings))
        entry.fingerprint = fingerprintText(*crc);
    std::variant<SiteReading, SiteWriteError> written =
        editSite(site.reading()->folder, [&entry](SiteRecord& record) -> std::optional<RecordError> {
            record.history.push_back(entry);
            return std::nullopt;
        });
    if (const SiteWriteError* error = std::get_if<SiteWriteError>(&written))
        return siteWriteErrorText(*error);
    site.takeHistoryFrom(std::get<SiteReading>(std::move(written)));
    return QString();
}

} // namespace velmora
