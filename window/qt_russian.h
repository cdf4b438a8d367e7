#pragma once

class QCoreApplication;

namespace velmora {

// Loads Qt's own Russian texts (qtbase_ru from Qt's translations folder) into
// `app`, so that the file dialogs, message boxes and standard buttons speak
// Russian whatever the system locale. False when the file is not installed:
// Qt then keeps its English texts.
bool installQtRussian(QCoreApplication& app);

} // namespace velmora
