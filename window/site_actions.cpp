#include "window/site_actions.h"

#include <QStatusBar>

#include "settings/site_line.h"
#include "sites/sites_root.h"
#include "sites/template_store.h"
#include "window/check_action.h"
#include "window/cp1251.h"
#include "window/file_actions.h"
#include "window/file_error_text.h"
#include "window/local_path.h"
#include "window/prepare_action.h"
#include "window/record_problem_text.h"
#include "window/site_differences.h"
#include "window/site_session.h"
#include "window/site_text_messages.h"
#include "window/user_dialogs.h"
#include "window/window_settings.h"

#include <vector>

namespace velmora {

namespace {

const char* const kNewSiteTitle = "Новый объект";
const char* const kOpenTitle = "Открытие объекта";
const char* const kSaveTitle = "Сохранение объекта";
const char* const kNewSiteNameTitle = "Сохранение нового объекта: название и сведения";
const char* const kTemplateTitle = "Сохранение шаблона";
const char* const kSitesFolderTitle = "Папка объектов";
// How long the status bar confirms what was done.
constexpr int kConfirmationMs = 15000;
// The recent sites, in the window's own settings (QSettings).
const char* const kRecentKey = "recentSites";
constexpr int kRecentCount = 8;

QString rootFolder()
{
    return pathFromEngine(sitesRoot());
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Why a template was not written (one of that name is asked about before).
QString templateWriteErrorText(const SiteWriteError& error)
{
    QString reason = QStringLiteral("Шаблон не сохранён.");
    if (error.kind == SiteWriteError::Kind::Invalid && error.record)
        reason += QLatin1Char('\n') + recordProblemText(*error.record, RecordFile::Template);
    else if (error.file)
        reason += QLatin1Char('\n') + fileErrorText(*error.file);
    return reason;
}

} // namespace

SiteActions::SiteActions(const Units& units)
    : window_(units.window), statusBar_(units.statusBar), files_(*units.files), site_(*units.site),
      prepare_(std::make_unique<PrepareAction>(PrepareAction::Units{.window = units.window,
                                                                    .files = units.files,
                                                                    .site = units.site,
                                                                    .saveSite = [this] { return saveSite(); }})),
      check_(std::make_unique<CheckAction>(
          CheckAction::Units{.window = units.window, .files = units.files, .site = units.site}))
{
}

SiteActions::~SiteActions() = default;

void SiteActions::prepareSite()
{
    prepare_->run();
}

void SiteActions::checkSite()
{
    check_->run();
}

std::array<QString, kPhoneCount> SiteActions::windowPhones() const
{
    const PhoneSettings phones = files_.currentConfiguration().phones;
    std::array<QString, kPhoneCount> shown;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = fromCp1251(toByteArray(phones.phones[i])); // as the fields hold them
    return shown;
}

void SiteActions::confirm(const QString& message)
{
    statusBar_->showMessage(message, kConfirmationMs);
}

void SiteActions::newSite()
{
    if (!files_.settleUnsavedChanges(text(kNewSiteTitle)))
        return;
    // A damaged template is not offered; the others are.
    std::vector<SiteTemplate> templates;
    QStringList names;
    for (TemplateEntry& entry : listTemplates(sitesRoot()))
        if (entry.siteTemplate) {
            names << QString::fromStdString(entry.siteTemplate->name);
            templates.push_back(std::move(*entry.siteTemplate));
        }
    SiteRecord record = newSiteRecord();
    QString from;
    if (!templates.empty()) {
        const std::optional<NewSiteStart> start = files_.dialogs().askNewSiteStart(window_, names);
        if (!start)
            return;
        if (start->templateIndex && *start->templateIndex >= 0 &&
            *start->templateIndex < static_cast<int>(templates.size())) {
            record = siteFromTemplate(templates[static_cast<std::size_t>(*start->templateIndex)]);
            from = names.at(*start->templateIndex);
        }
    }
    site_.startNew({record.texts, record.variant});
    files_.startOver(record.settings);
    confirm(from.isEmpty() ? QStringLiteral("Новый объект: все настройки по умолчанию.")
                           : QStringLiteral("Новый объект по шаблону «%1».").arg(from));
}

void SiteActions::openRegister()
{
    const std::optional<RegisterChoice> choice =
        files_.dialogs().askSiteFromRegister(window_, rootFolder(), recentSites());
    if (!choice)
        return;
    if (choice->action == RegisterChoice::Action::New)
        newSite();
    else
        openSite(choice->folder);
}

void SiteActions::editDetails()
{
    const QString title =
        site_.name().isEmpty() ? QStringLiteral("Объект") : QStringLiteral("Объект «%1»").arg(site_.name());
    std::optional<SiteDetails> answer =
        files_.dialogs().askSiteDetails(window_, title, site_.details(), windowPhones(),
                                        site_.reading() ? site_.reading()->record.history : SiteHistory{});
    if (!answer)
        return;
    answer->texts.name = trimmedSite(answer->texts.name);
    site_.setDetails(*answer);
}

bool SiteActions::askNewSiteName(const QString& title)
{
    SiteDetails offered = site_.details();
    for (;;) {
        std::optional<SiteDetails> answer =
            files_.dialogs().askSiteDetails(window_, text(kNewSiteNameTitle), offered, windowPhones());
        if (!answer)
            return false;
        answer->texts.name = trimmedSite(answer->texts.name);
        if (!answer->texts.name.empty()) {
            site_.setDetails(*answer);
            return true;
        }
        // Asked again with what was typed, to be completed.
        offered = *answer;
        files_.dialogs().showWarning(window_, title, QStringLiteral("Объект не сохранён.\n\n") + emptySiteNameText());
    }
}

bool SiteActions::saveSite()
{
    const QString title = text(kSaveTitle);
    if (files_.refuseInvalidPhones(title, QStringLiteral("Объект не сохранён: в списке есть неверные номера.")))
        return false;
    // A new site is asked its name unless it has one already (from «Объект…» or the sheet).
    if (!site_.hasFolder() && site_.name().isEmpty() && !askNewSiteName(title))
        return false;
    const Configuration settings = files_.currentConfiguration();
    const SiteRecord record = site_.record(settings);
    std::variant<SiteReading, SiteWriteError> result =
        site_.hasFolder() ? velmora::saveSite(*site_.reading(), record) : createSite(sitesRoot(), record);
    // Another window or program wrote the record since it was read: the user decides, seeing what differs.
    while (const SiteWriteError* error = std::get_if<SiteWriteError>(&result)) {
        if (error->kind != SiteWriteError::Kind::ChangedOnDisk || !error->current) {
            files_.dialogs().showWarning(window_, title, siteWriteErrorText(*error));
            return false;
        }
        SiteReading current = *error->current;
        // Either way the history is the disk's: a check or a preparation
        // another program added is kept, and one that added only that is no
        // change to ask about.
        const SiteRecord* read = site_.reading() ? &site_.reading()->record : nullptr;
        if (read && onlyHistoryDiffers(*read, current.record)) {
            result = velmora::saveSite(current, site_.record(settings, &current));
            continue;
        }
        const QString question = changedRecordText(site_.name(), siteDifferences(record, current.record, read));
        switch (files_.dialogs().askAboutChangedRecord(window_, title, question)) {
        case ChangedRecordAnswer::Overwrite:
            result = velmora::saveSite(current, site_.record(settings, &current));
            continue;
        case ChangedRecordAnswer::Reload:
            takeSite(std::move(current));
            confirm(QStringLiteral("Объект загружен заново с диска: ") + fullPath(site_.folder()));
            return false;
        case ChangedRecordAnswer::Cancel:
            break;
        }
        return false;
    }
    site_.takeReading(std::get<SiteReading>(std::move(result)));
    files_.markSavedInSite();
    rememberRecent(site_.folder());
    confirm(QStringLiteral("Объект сохранён: ") + fullPath(site_.folder()));
    return true;
}

void SiteActions::saveAsTemplate()
{
    const QString title = text(kTemplateTitle);
    const QString typed = files_.dialogs().askTemplateName(window_, QString());
    const std::string name = trimmedSite(typed.toStdString());
    if (name.empty())
        return;
    const SiteTemplate kept = templateOf(site_.record(files_.currentConfiguration()), name);
    const QString shownName = QString::fromStdString(name);
    std::variant<std::string, SiteWriteError> result = saveTemplate(sitesRoot(), kept, false);
    if (const SiteWriteError* error = std::get_if<SiteWriteError>(&result);
        error && error->kind == SiteWriteError::Kind::Exists) {
        if (!files_.dialogs().askToReplace(
                window_, title,
                QStringLiteral("Шаблон «%1» уже есть в папке объектов.\n\nЗаменить его?").arg(shownName)))
            return;
        result = saveTemplate(sitesRoot(), kept, true);
    }
    if (const SiteWriteError* error = std::get_if<SiteWriteError>(&result)) {
        files_.dialogs().showWarning(window_, title, templateWriteErrorText(*error));
        return;
    }
    confirm(QStringLiteral("Шаблон «%1» сохранён: %2")
                .arg(shownName, fullPath(pathFromEngine(std::get<std::string>(result)))));
}

void SiteActions::chooseSitesFolder()
{
    const QString chosen = files_.dialogs().askSitesFolder(window_, rootFolder());
    if (chosen.isEmpty())
        return;
    const QString folder = absolutePath(chosen);
    if (const std::optional<FileError> error = rememberSitesRoot(enginePath(folder))) {
        files_.dialogs().showWarning(window_, text(kSitesFolderTitle),
                                     QStringLiteral("Папка объектов не изменена.\n\n") +
                                         fileErrorText(*error, SourceFile::Settings));
        return;
    }
    confirm(QStringLiteral("Папка объектов: ") + fullPath(folder));
}

void SiteActions::open(const QString& path)
{
    const QString full = absolutePath(path);
    // A record by its name, even one damaged: it is refused as a site's, with the place and the reason.
    if (siteFolderOf(enginePath(full)) || fileNameOf(full) == QString::fromUtf8(kRecordFileName))
        openSite(full);
    else
        files_.loadSettingsFrom(full);
}

void SiteActions::openSite(const QString& folderOrRecord)
{
    const QString title = text(kOpenTitle);
    std::variant<SiteReading, RecordError> read = readSite(enginePath(absolutePath(folderOrRecord)));
    if (const RecordError* error = std::get_if<RecordError>(&read)) {
        files_.dialogs().showWarning(window_, title,
                                     QStringLiteral("Объект не открыт.\n\n") + recordErrorText(*error) +
                                         QStringLiteral("\n\nПоля окна не изменены."));
        return;
    }
    if (!files_.settleUnsavedChanges(title))
        return;
    takeSite(std::get<SiteReading>(std::move(read)));
    confirm(QStringLiteral("Объект открыт: ") + fullPath(site_.folder()));
}

void SiteActions::takeSite(SiteReading reading)
{
    const Configuration settings = reading.record.settings;
    site_.takeReading(std::move(reading));
    files_.startOver(settings);
    rememberRecent(site_.folder());
}

QStringList SiteActions::recentSites() const
{
    return windowSettings().value(QString::fromUtf8(kRecentKey)).toStringList();
}

void SiteActions::rememberRecent(const QString& folder)
{
    QStringList recent = recentSites();
    // The same folder however it was written (a Windows path with either slash).
    const QString same = absolutePath(folder);
    recent.removeIf([&same](const QString& earlier) { return absolutePath(earlier) == same; });
    recent.prepend(same);
    while (recent.size() > kRecentCount)
        recent.removeLast();
    windowSettings().setValue(QString::fromUtf8(kRecentKey), recent);
}

} // namespace velmora
