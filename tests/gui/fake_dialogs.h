#pragma once

#include <QString>
#include <QStringList>

#include "app/user_dialogs.h"

// Answers the save dialog from a queue and records every warning.
class FakeDialogs : public velmora::UserDialogs {
public:
    QStringList fileNames; // next answers; an empty name is a cancel
    int asked = 0;
    QStringList warnings;

    QString askSaveFileName(QWidget*) override
    {
        ++asked;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    void showWarning(QWidget*, const QString&, const QString& text) override { warnings << text; }
};
