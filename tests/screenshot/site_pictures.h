#pragma once

#include <QString>

class QWidget;

// The site dialogs with an installer's sites, as PNG files for docs/.
namespace velmora::pictures {

// «Объекты» over a sites folder of a few sites (one damaged, two opened
// lately), made for the picture in a temporary folder.
bool saveSiteRegister(QWidget* parent, const QString& png);

// «Объект» of a site with its texts, channel names and number owners.
bool saveSiteDetails(QWidget* parent, const QString& png);

// «Новый объект» with two templates, «Сохранить как шаблон» and the
// question about a record changed on disk, as QtUserDialogs opens them.
bool saveSiteQuestions(QWidget* parent, const QString& newSitePng, const QString& templatePng,
                       const QString& changedPng);

} // namespace velmora::pictures
