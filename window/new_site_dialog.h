#pragma once

#include <QDialog>
#include <QStringList>

#include "window/site_dialog_answers.h"

class QListWidget;

namespace velmora {

// «Новый объект»: what the new site's settings start from, the defaults
// (offered first, and chosen) or one of `templates` (their names).
class NewSiteDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewSiteDialog(const QStringList& templates, QWidget* parent = nullptr);

    NewSiteStart start() const;

    // Row 0: the defaults; row n: template n - 1.
    QListWidget* startList() const { return starts_; }

private:
    QListWidget* starts_ = nullptr;
};

} // namespace velmora
