#pragma once

#include <QString>

class QWidget;

namespace velmora {

class FileActions;
class SiteSession;

// «Проверить…»: a programmer's read-back checked against the site (its
// record, as saved): the file offered is the newest HEX file in the
// site's folder or in the folder the last read-back came from, whichever is
// newer. A match is said in the status bar alone (whether the program was
// compared too); differences in a dialog listing every one, with the
// check's printed report. Either way the check is in the site's history.
class CheckAction {
public:
    struct Units {
        QWidget* window;
        FileActions* files;
        SiteSession* site;
    };

    explicit CheckAction(const Units& units);

    void run();

    // The read-back the file dialog offers: a file, or a folder when neither folder holds a HEX file.
    QString offeredReadBack() const;

private:
    QWidget* window_;
    FileActions& files_;
    SiteSession& site_;
};

} // namespace velmora
