#pragma once

#include <QString>

class QWidget;

// A site prepared and checked for real, for the pictures in docs/: the
// sample site prepared from its delivered firmware (a warehouse of the
// 8-channel variant prepared before it), its chip read back once as
// prepared and once flashed with the 8-channel program and a channel's
// delay changed.
namespace velmora::pictures {

// «Объект» of that site with its history: the preparation, its sheet and
// the two checks (HISTORY.png); the result of the second check (RESULT.png);
// its printed report, copied to REPORT.pdf.
bool saveCheckPictures(QWidget* parent, const QString& historyPng, const QString& resultPng, const QString& reportPdf);

} // namespace velmora::pictures
