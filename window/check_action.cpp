#include "window/check_action.h"

#include <QDateTime>
#include <QFileInfo>

#include "jobs/readback_check.h"
#include "window/check_error_text.h"
#include "window/check_findings_text.h"
#include "window/file_actions.h"
#include "window/local_path.h"
#include "window/site_session.h"
#include "window/user_dialogs.h"
#include "window/window_settings.h"

namespace velmora {

namespace {

const char* const kTitle = "Проверка объекта";
// The folder the last read-back came from (QSettings).
const char* const kReadBackFolderKey = "readBackFolder";

QString rememberedReadBackFolder()
{
    return windowSettings().value(QString::fromUtf8(kReadBackFolderKey)).toString();
}

// The newest HEX file in `folder` but the site's own prepared copies, which are no read-backs.
std::optional<QString> newestIn(const QString& folder, const std::vector<std::string>& prepared)
{
    if (folder.isEmpty())
        return std::nullopt;
    const std::optional<std::string> newest = newestHexFile(enginePath(folder), prepared);
    if (!newest)
        return std::nullopt;
    return pathFromEngine(*newest);
}

} // namespace

CheckAction::CheckAction(const Units& units) : window_(units.window), files_(*units.files), site_(*units.site) {}

QString CheckAction::offeredReadBack() const
{
    const QString elsewhere = rememberedReadBackFolder();
    const std::vector<std::string> prepared =
        site_.reading() ? preparedFileNames(site_.reading()->record.history) : std::vector<std::string>{};
    const std::optional<QString> inSite = newestIn(site_.folder(), prepared);
    const std::optional<QString> inLast = newestIn(elsewhere, prepared);
    if (inSite && inLast)
        return QFileInfo(*inLast).lastModified() > QFileInfo(*inSite).lastModified() ? *inLast : *inSite;
    if (inSite || inLast)
        return inSite ? *inSite : *inLast;
    return elsewhere.isEmpty() ? site_.folder() : elsewhere;
}

void CheckAction::run()
{
    const QString title = QString::fromUtf8(kTitle);
    if (!site_.hasFolder()) {
        files_.dialogs().showWarning(
            window_, title,
            QStringLiteral("Проверять пока нечего: объект не сохранён.\n\nПодготовьте объект (Ctrl+Shift+P), "
                           "запишите прошивку в микроконтроллер, считайте его программатором и сохраните "
                           "чтение в файл HEX: тогда его можно будет проверить."));
        return;
    }
    const QString chosen = files_.dialogs().askReadBackFile(window_, offeredReadBack());
    if (chosen.isEmpty())
        return;
    const QString readBack = absolutePath(chosen);
    windowSettings().setValue(QString::fromUtf8(kReadBackFolderKey), folderOf(readBack));
    const CheckRequest request{.site = site_.reading()->folder,
                               .root = enginePath(folderOf(site_.folder())),
                               .readBack = enginePath(readBack),
                               .report = true};
    std::variant<ReadBackCheck, CheckError> result = checkReadBack(request, files_.fonts());
    if (const CheckError* error = std::get_if<CheckError>(&result)) {
        files_.dialogs().showWarning(window_, title, checkErrorText(*error, readBack));
        return;
    }
    const ReadBackCheck& check = std::get<ReadBackCheck>(result);
    // The window's unsaved changes stay; the record it read is now the one with this check.
    site_.takeHistoryFrom(check.site);
    const CheckFindings findings = check.entry.check.value_or(CheckFindings{});
    const QString report = check.reportPath.empty() ? QString() : fullPath(check.reportPath);
    if (findings.result == CheckResult::Match) {
        files_.showLasting(checkMatchText(findings));
        return;
    }
    const CheckResultView view =
        checkResultView(findings, check.site.record.texts, check.site.record.variant, fullPath(readBack), report);
    // The rows are settings and areas, not words: a count of them would understate 595 words.
    files_.showLasting(QStringLiteral("Проверка: не совпадает — все различия в окне «Результат проверки»."));
    files_.dialogs().showCheckResult(window_, view);
}

} // namespace velmora
