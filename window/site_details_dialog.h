#pragma once

#include <QDialog>
#include <QString>

#include <array>

#include "window/site_dialog_answers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace velmora {

// «Объект…»: the site's texts, the firmware variant, what is wired to each
// channel and whose each number is. `phones` are shown beside their owners
// (read-only; the numbers are changed in the main window); all empty: not
// shown. Below them the site's history, newest first, read-only. OK
// refuses, saying which text and why, while a text breaks its row's rules
// in kSiteTextTable or the site has no name.
class SiteDetailsDialog : public QDialog {
    Q_OBJECT
public:
    SiteDetailsDialog(const QString& title, const SiteDetails& offered,
                      const std::array<QString, kPhoneCount>& phones = {}, QWidget* parent = nullptr,
                      const SiteHistory& history = {});

    // What the fields hold, each text without the white space at its ends.
    SiteDetails details() const;

    // Why OK was refused last; empty when it was not.
    QString refusal() const;

    void accept() override;

    // The one-line field of a site's text (not the notes, not a label).
    QLineEdit* textField(SiteText text) const;
    QPlainTextEdit* notesField() const { return notes_; }
    QComboBox* variantChoice() const { return variant_; }
    // Column 1: the channel's name, rows 0..7.
    QTableWidget* channelTable() const { return channels_; }
    // The last column: the number's owner, rows 0..9.
    QTableWidget* phoneTable() const { return owners_; }
    // «Когда», «Что», «Файл», «Результат», newest first; none without a history.
    QTableWidget* historyTable() const { return history_; }

private:
    // The first text, in the order the fields are shown, that cannot be
    // kept: its words; focuses that field.
    QString firstRefusal();

    std::array<QLineEdit*, 4> lines_{}; // name, address, customer, contact
    QPlainTextEdit* notes_ = nullptr;
    QComboBox* variant_ = nullptr;
    QTableWidget* channels_ = nullptr;
    QTableWidget* owners_ = nullptr;
    QTableWidget* history_ = nullptr;
    QLabel* refusal_ = nullptr;
};

} // namespace velmora
