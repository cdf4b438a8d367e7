#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "window/site_dialog_answers.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velmora {

class SiteRegisterModel;
class UserDialogs;

// «Объекты»: every site of the sites folder `root` in a table, the ones
// opened last (`recent`, newest first) at its top in bold; a search box
// that filters as it is typed; open the chosen site (Enter, a double
// click), start a new one, show a site's folder in the file manager, list
// the folder again (F5) to see sites others added; the register out to a
// spreadsheet's table and sites in from one (register_transfer.h). A
// damaged site is listed with its reason and cannot be opened.
class SiteRegisterDialog : public QDialog {
    Q_OBJECT
public:
    SiteRegisterDialog(const QString& root, const QStringList& recent, QWidget* parent = nullptr);

    // What the dialog was closed with; none for «Закрыть».
    const std::optional<RegisterChoice>& choice() const { return choice_; }

    // Lists the sites folder again, keeping the chosen site chosen.
    void refresh();

    // How «Открыть папку» shows a folder: the desktop's file manager, unless
    // replaced (tests).
    void setFolderOpener(std::function<void(const QString&)> opener) { openFolder_ = std::move(opener); }

    // What «Экспорт…» and «Импорт…» ask through; without them the buttons are disabled.
    void setDialogs(UserDialogs* dialogs);

    QLineEdit* searchField() const { return search_; }
    QTableView* table() const { return table_; }
    SiteRegisterModel* model() const { return model_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* folderButton() const { return folder_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* importButton() const { return import_; }
    // What the last export or import did; hidden before.
    QLabel* transferLabel() const { return transfer_; }
    // How many sites are shown, or why the sites folder cannot be listed.
    QLabel* countLabel() const { return count_; }
    // Why the chosen site cannot be opened; hidden for one that can.
    QLabel* problemLabel() const { return problem_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int chosenRow() const;
    void choose(int row);
    void filter(const QString& query);
    void showChosen();
    void openChosen();
    void updateCount();
    void showTransfer(const QString& result);

    QString root_;
    QStringList recent_;
    QString listError_;
    std::optional<RegisterChoice> choice_;
    std::function<void(const QString&)> openFolder_;
    SiteRegisterModel* model_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* recentNote_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* folder_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* import_ = nullptr;
    QLabel* transfer_ = nullptr;
    UserDialogs* dialogs_ = nullptr;
};

} // namespace velmora
