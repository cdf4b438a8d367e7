#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "window/check_findings_text.h"
#include "window/comparison_dialog.h"
#include "window/user_dialogs.h"

// Answers the file dialogs from a queue and records every message.
class FakeDialogs : public velmora::UserDialogs {
public:
    QStringList fileNames; // next answers, for every file dialog; an empty name is a cancel
    int asked = 0;
    QStringList titles;      // of the file dialogs that asked, in order
    QStringList suggestions; // what the firmware copy dialog offered
    QStringList proposals;   // what the save dialogs offered (a full path)
    QStringList folders;     // where the open dialogs started
    QStringList warnings;
    QStringList informations;
    QStringList questions;
    bool continueAnswer = true; // the answer to every yes/no question
    // The answer to «Сохранить изменения?» (going on without saving, as the
    // window did before it asked), and the questions asked.
    UnsavedChanges unsavedAnswer = UnsavedChanges::Discard;
    QStringList unsavedQuestions;
    QList<std::optional<QString>> siteAnswers; // next answers to the site question; none is a cancel
    QStringList siteOffers;                    // what the site question offered
    // The variants the sheet question offered, and the next ones to answer
    // with; with none left, the offered one is kept.
    QList<velmora::FirmwareVariant> variantOffers;
    QList<velmora::FirmwareVariant> variantAnswers;
    QList<velmora::SettingsComparisonView> comparisons;

    QString askSaveFileName(QWidget*, const QString& proposed) override
    {
        proposals << proposed;
        return answer(QStringLiteral("save"));
    }
    QString askOpenHexFileName(QWidget*, const QString& title, const QString& folder) override
    {
        folders << folder;
        return answer(title);
    }
    QString askFirmwareCopyName(QWidget*, const QString& suggested) override
    {
        suggestions << suggested;
        return answer(QStringLiteral("firmware copy"));
    }
    void showWarning(QWidget*, const QString&, const QString& text) override { warnings << text; }
    void showInformation(QWidget*, const QString&, const QString& text) override { informations << text; }
    // The answer to a refusal that offers another action, and what was offered.
    bool offerAnswer = false;
    QStringList offerTexts;
    QStringList offerButtons;
    bool offerInstead(QWidget*, const QString&, const QString& text, const QString& offer) override
    {
        offerTexts << text;
        offerButtons << offer;
        return offerAnswer;
    }
    bool askToContinue(QWidget*, const QString&, const QString& text) override
    {
        questions << text;
        return continueAnswer;
    }
    // The answer to a question whose default is «Нет», and the questions asked.
    bool replaceAnswer = false;
    QStringList replaceQuestions;
    bool askToReplace(QWidget*, const QString&, const QString& text) override
    {
        replaceQuestions << text;
        return replaceAnswer;
    }
    UnsavedChanges askToSaveChanges(QWidget*, const QString&, const QString& text) override
    {
        unsavedQuestions << text;
        return unsavedAnswer;
    }
    std::optional<velmora::SheetDetails> askSheetDetails(QWidget*, const velmora::SheetDetails& offered) override
    {
        siteOffers << offered.site;
        variantOffers << offered.variant;
        if (siteAnswers.isEmpty())
            return std::nullopt;
        const std::optional<QString> site = siteAnswers.takeFirst();
        if (!site)
            return std::nullopt;
        return velmora::SheetDetails{*site, variantAnswers.isEmpty() ? offered.variant : variantAnswers.takeFirst()};
    }
    QString askSheetFileName(QWidget*, const QString& proposed) override
    {
        proposals << proposed;
        return answer(QStringLiteral("sheet"));
    }
    void showComparison(QWidget*, const velmora::SettingsComparisonView& comparison) override
    {
        comparisons << comparison;
    }

    // The site dialogs: the next answers (none left: a cancel) and what was offered.
    QList<std::optional<velmora::SiteDetails>> siteDetailsAnswers;
    QList<velmora::SiteDetails> siteDetailsOffers;
    QStringList siteDetailsTitles;
    QList<std::array<QString, velmora::kPhoneCount>> siteDetailsPhones;
    QList<velmora::SiteHistory> siteDetailsHistories;
    std::optional<velmora::SiteDetails> askSiteDetails(QWidget*, const QString& title,
                                                       const velmora::SiteDetails& offered,
                                                       const std::array<QString, velmora::kPhoneCount>& phones,
                                                       const velmora::SiteHistory& history) override
    {
        siteDetailsTitles << title;
        siteDetailsOffers << offered;
        siteDetailsPhones << phones;
        siteDetailsHistories << history;
        return siteDetailsAnswers.isEmpty() ? std::nullopt : siteDetailsAnswers.takeFirst();
    }
    QList<std::optional<velmora::RegisterChoice>> registerAnswers;
    QStringList registerRoots;
    QList<QStringList> registerRecents;
    std::optional<velmora::RegisterChoice> askSiteFromRegister(QWidget*, const QString& root,
                                                               const QStringList& recent) override
    {
        registerRoots << root;
        registerRecents << recent;
        return registerAnswers.isEmpty() ? std::nullopt : registerAnswers.takeFirst();
    }
    QList<std::optional<velmora::NewSiteStart>> newSiteAnswers; // none left: the defaults
    QList<QStringList> newSiteOffers;
    std::optional<velmora::NewSiteStart> askNewSiteStart(QWidget*, const QStringList& templates) override
    {
        newSiteOffers << templates;
        return newSiteAnswers.isEmpty() ? std::optional(velmora::NewSiteStart{}) : newSiteAnswers.takeFirst();
    }
    QStringList templateNameAnswers; // none left: a cancel
    QStringList templateNameOffers;
    QString askTemplateName(QWidget*, const QString& offered) override
    {
        templateNameOffers << offered;
        return templateNameAnswers.isEmpty() ? QString() : templateNameAnswers.takeFirst();
    }
    QStringList sitesFolderAnswers; // none left: a cancel
    int sitesFolderAsked = 0;
    QString askSitesFolder(QWidget*, const QString&) override
    {
        ++sitesFolderAsked;
        return sitesFolderAnswers.isEmpty() ? QString() : sitesFolderAnswers.takeFirst();
    }
    velmora::ChangedRecordAnswer changedRecordAnswer = velmora::ChangedRecordAnswer::Cancel;
    QStringList changedRecordQuestions;
    velmora::ChangedRecordAnswer askAboutChangedRecord(QWidget*, const QString&, const QString& text) override
    {
        changedRecordQuestions << text;
        return changedRecordAnswer;
    }

    // «Проверить…»'s file dialog answers from fileNames too; what it offered.
    QStringList readBackOffers;
    QString askReadBackFile(QWidget*, const QString& proposed) override
    {
        readBackOffers << proposed;
        return answer(QStringLiteral("read-back"));
    }
    QList<velmora::CheckResultView> checkResults;
    void showCheckResult(QWidget*, const velmora::CheckResultView& result) override { checkResults << result; }
    QString askCsvSaveName(QWidget*, const QString& proposed) override
    {
        proposals << proposed;
        return answer(QStringLiteral("csv save"));
    }
    QString askCsvOpenName(QWidget*, const QString& folder) override
    {
        folders << folder;
        return answer(QStringLiteral("csv open"));
    }

    // Every dialog that was shown, of any kind: what an installer had to answer or close.
    int dialogCount() const
    {
        return static_cast<int>(titles.size() + warnings.size() + informations.size() + questions.size() +
                                offerTexts.size() + replaceQuestions.size() + unsavedQuestions.size() +
                                siteOffers.size() + comparisons.size() + siteDetailsTitles.size() +
                                registerRoots.size() + newSiteOffers.size() + templateNameOffers.size() +
                                sitesFolderAsked + changedRecordQuestions.size() + checkResults.size());
    }

private:
    QString answer(const QString& title)
    {
        ++asked;
        titles << title;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
};
