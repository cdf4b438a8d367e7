#pragma once

#include <QString>

#include <array>
#include <optional>

#include "window/sheet_details_dialog.h"
#include "window/site_dialog_answers.h"

class QFileDialog;
class QWidget;

namespace velmora {

struct CheckResultView;
struct SettingsComparisonView;

// The modal dialogs of the main window, behind one seam so that tests can
// answer them.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // The file to save the HEX lines to, offering `proposed` (a full path:
    // the folder to open and the name to show); empty when the user cancels.
    virtual QString askSaveFileName(QWidget* parent, const QString& proposed) = 0;

    // An existing HEX file to read, starting in `folder`; empty when the user cancels.
    virtual QString askOpenHexFileName(QWidget* parent, const QString& title, const QString& folder) = 0;

    // Where to write a patched firmware, starting from `suggested`; empty
    // when the user cancels.
    virtual QString askFirmwareCopyName(QWidget* parent, const QString& suggested) = 0;

    virtual void showWarning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;

    // A refusal that offers another action instead, on a button that says
    // `offer` beside «Отмена» (the default): true when the user takes it.
    virtual bool offerInstead(QWidget* parent, const QString& title, const QString& text, const QString& offer) = 0;

    // A yes/no question whose answer "yes" goes on; false for "no".
    virtual bool askToContinue(QWidget* parent, const QString& title, const QString& text) = 0;

    // A yes/no question about something that cannot be undone: «Нет» is the
    // default; true for «Да».
    virtual bool askToReplace(QWidget* parent, const QString& title, const QString& text) = 0;

    // «Сохранить изменения?»: save them, go on without them, or stay as it was.
    enum class UnsavedChanges { Save, Discard, Cancel };
    virtual UnsavedChanges askToSaveChanges(QWidget* parent, const QString& title, const QString& text) = 0;

    // The settings sheet's site line (a name or an address) and firmware
    // variant, offering `offered`; none when the user cancels.
    virtual std::optional<SheetDetails> askSheetDetails(QWidget* parent, const SheetDetails& offered) = 0;

    // Where to save the settings sheet, offering `proposed` (a full path);
    // empty when the user cancels.
    virtual QString askSheetFileName(QWidget* parent, const QString& proposed) = 0;

    // How the window's settings differ from a file's, until the user closes it.
    virtual void showComparison(QWidget* parent, const SettingsComparisonView& comparison) = 0;

    // «Объект…»: the site's details, offering `offered`; none when the user
    // cancels. `title` says why it is asked («Новый объект» asks a new
    // site's name once, before its record is made). `phones`, the window's
    // numbers, are shown beside their owners, not changed; all empty: not
    // shown.
    // `history`, the site's (oldest first), is listed below, newest first.
    virtual std::optional<SiteDetails> askSiteDetails(QWidget* parent, const QString& title, const SiteDetails& offered,
                                                      const std::array<QString, kPhoneCount>& phones = {},
                                                      const SiteHistory& history = {}) = 0;

    // «Объекты…»: the register of the sites under `root`; none when closed
    // without a choice. `recent` are the folders of the sites opened last.
    virtual std::optional<RegisterChoice> askSiteFromRegister(QWidget* parent, const QString& root,
                                                              const QStringList& recent) = 0;

    // How a new site starts: the defaults or one of `templates` (their
    // names); none when cancelled. Not asked when there are no templates.
    virtual std::optional<NewSiteStart> askNewSiteStart(QWidget* parent, const QStringList& templates) = 0;

    // A template's name, offering `offered`; empty when cancelled.
    virtual QString askTemplateName(QWidget* parent, const QString& offered) = 0;

    // The sites folder, starting in `current`; empty when cancelled.
    virtual QString askSitesFolder(QWidget* parent, const QString& current) = 0;

    // The site's record changed on disk since it was read: `text` says what differs.
    virtual ChangedRecordAnswer askAboutChangedRecord(QWidget* parent, const QString& title, const QString& text) = 0;

    // «Проверить…»: the programmer's read-back, `proposed` chosen already
    // (a file's full path, or a folder); empty when the user cancels.
    virtual QString askReadBackFile(QWidget* parent, const QString& proposed) = 0;

    // A check that found differences, until the user closes it.
    virtual void showCheckResult(QWidget* parent, const CheckResultView& result) = 0;

    // The register's «Экспорт…»: where to save the table, offering
    // `proposed` (a full path); «Импорт…»: the table to read, starting in
    // `folder`. Empty when the user cancels.
    virtual QString askCsvSaveName(QWidget* parent, const QString& proposed) = 0;
    virtual QString askCsvOpenName(QWidget* parent, const QString& folder) = 0;
};

// The real dialogs: the file dialogs (the desktop's own where the platform
// offers one, else Qt's own; the HEX lines' save dialog is made once, then
// reused), message boxes, a one-line text question and the comparison
// dialog, in Russian once Qt's translation is loaded (installQtRussian).
class QtUserDialogs : public UserDialogs {
public:
    QString askSaveFileName(QWidget* parent, const QString& proposed) override;
    QString askOpenHexFileName(QWidget* parent, const QString& title, const QString& folder) override;
    QString askFirmwareCopyName(QWidget* parent, const QString& suggested) override;
    void showWarning(QWidget* parent, const QString& title, const QString& text) override;
    void showInformation(QWidget* parent, const QString& title, const QString& text) override;
    bool offerInstead(QWidget* parent, const QString& title, const QString& text, const QString& offer) override;
    bool askToContinue(QWidget* parent, const QString& title, const QString& text) override;
    bool askToReplace(QWidget* parent, const QString& title, const QString& text) override;
    UnsavedChanges askToSaveChanges(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<SheetDetails> askSheetDetails(QWidget* parent, const SheetDetails& offered) override;
    QString askSheetFileName(QWidget* parent, const QString& proposed) override;
    void showComparison(QWidget* parent, const SettingsComparisonView& comparison) override;
    std::optional<SiteDetails> askSiteDetails(QWidget* parent, const QString& title, const SiteDetails& offered,
                                              const std::array<QString, kPhoneCount>& phones,
                                              const SiteHistory& history) override;
    std::optional<RegisterChoice> askSiteFromRegister(QWidget* parent, const QString& root,
                                                      const QStringList& recent) override;
    std::optional<NewSiteStart> askNewSiteStart(QWidget* parent, const QStringList& templates) override;
    QString askTemplateName(QWidget* parent, const QString& offered) override;
    QString askSitesFolder(QWidget* parent, const QString& current) override;
    ChangedRecordAnswer askAboutChangedRecord(QWidget* parent, const QString& title, const QString& text) override;
    QString askReadBackFile(QWidget* parent, const QString& proposed) override;
    void showCheckResult(QWidget* parent, const CheckResultView& result) override;
    QString askCsvSaveName(QWidget* parent, const QString& proposed) override;
    QString askCsvOpenName(QWidget* parent, const QString& folder) override;

private:
    QFileDialog* saveDialog_ = nullptr;
};

} // namespace velmora
