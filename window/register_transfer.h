#pragma once

#include <QString>

class QWidget;

namespace velmora {

class UserDialogs;

// The register in and out of a spreadsheet, each asked through `dialogs`;
// each returns what the register then says (empty when cancelled or
// refused, the refusal told already).

// «Экспорт…»: every site of the sites folder `root` as one table, where the user saves it.
QString exportRegister(UserDialogs& dialogs, QWidget* parent, const QString& root);

// «Импорт…»: sites made from a table, each starting from a template (asked
// for when the sites folder has any, as «Новый объект» asks) or the
// defaults; a table with any error makes none, and every error is listed
// with its line and column.
QString importRegister(UserDialogs& dialogs, QWidget* parent, const QString& root);

} // namespace velmora
