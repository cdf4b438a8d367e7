#include "window/register_transfer.h"

#include <vector>

#include "files/atomic_file.h"
#include "files/whole_file.h"
#include "sites/register_csv.h"
#include "sites/template_store.h"
#include "window/csv_problem_text.h"
#include "window/file_action_text.h"
#include "window/file_error_text.h"
#include "window/file_names.h"
#include "window/local_path.h"
#include "window/record_problem_text.h"
#include "window/user_dialogs.h"

namespace velmora {

namespace {

const char* const kExportTitle = "Экспорт объектов";
const char* const kImportTitle = "Импорт объектов";
// A table larger than this is no register.
constexpr std::size_t kLargestTable = 16 * 1024 * 1024;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The template the imported sites start from: asked when there are any; none when cancelled.
std::optional<SiteRecord> askBase(UserDialogs& dialogs, QWidget* parent, const QString& root)
{
    std::vector<SiteTemplate> templates;
    QStringList names;
    for (TemplateEntry& entry : listTemplates(enginePath(root)))
        if (entry.siteTemplate) {
            names << QString::fromStdString(entry.siteTemplate->name);
            templates.push_back(std::move(*entry.siteTemplate));
        }
    if (templates.empty())
        return newSiteRecord();
    const std::optional<NewSiteStart> start = dialogs.askNewSiteStart(parent, names);
    if (!start)
        return std::nullopt;
    const std::optional<int> index = start->templateIndex;
    if (index && *index >= 0 && *index < static_cast<int>(templates.size()))
        return siteFromTemplate(templates[static_cast<std::size_t>(*index)]);
    return newSiteRecord();
}

} // namespace

QString exportRegister(UserDialogs& dialogs, QWidget* parent, const QString& root)
{
    const QString proposed =
        pathInFolder(folderOf(absolutePath(root)), QStringLiteral("Объекты_%1.csv").arg(isoDateToday()));
    const QString chosen = dialogs.askCsvSaveName(parent, proposed);
    if (chosen.isEmpty())
        return QString();
    const QString path = absolutePath(chosen);
    const std::vector<RegisterEntry> sites = listSites(enginePath(root));
    if (const std::optional<FileError> error = writeFileAtomically(enginePath(path), registerCsv(sites))) {
        dialogs.showWarning(parent, text(kExportTitle), writeFailureText(*error));
        return QString();
    }
    return QStringLiteral("Таблица объектов сохранена (объектов: %1): %2").arg(sites.size()).arg(fullPath(path));
}

QString importRegister(UserDialogs& dialogs, QWidget* parent, const QString& root)
{
    const QString title = text(kImportTitle);
    const QString chosen = dialogs.askCsvOpenName(parent, folderOf(absolutePath(root)));
    if (chosen.isEmpty())
        return QString();
    const QString path = absolutePath(chosen);
    std::variant<std::string, FileError> read = readWholeFile(enginePath(path), kLargestTable);
    if (const FileError* error = std::get_if<FileError>(&read)) {
        dialogs.showWarning(parent, title,
                            QStringLiteral("Объекты не созданы: таблица не прочитана.\n\n") + fileErrorText(*error));
        return QString();
    }
    const std::optional<SiteRecord> base = askBase(dialogs, parent, root);
    if (!base)
        return QString();
    const SitesCsvReading reading = readSitesCsv(std::get<std::string>(read), *base);
    if (!reading.problems.empty()) {
        dialogs.showWarning(parent, title, csvProblemsText(reading.problems, path));
        return QString();
    }
    const SitesImport imported = importSites(enginePath(root), reading);
    if (!imported.problems.empty()) {
        dialogs.showWarning(parent, title, csvProblemsText(imported.problems, path));
        return QString();
    }
    if (imported.write) {
        dialogs.showWarning(parent, title,
                            QStringLiteral("Объекты не созданы: один из них не записан, и уже созданные удалены.\n\n") +
                                siteWriteErrorText(*imported.write));
        return QString();
    }
    return QStringLiteral("Создано объектов: %1, из таблицы %2").arg(imported.created.size()).arg(fullPath(path));
}

} // namespace velmora
