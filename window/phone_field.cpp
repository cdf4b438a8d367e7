#include "window/phone_field.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include "settings/eeprom_layout.h"
#include "settings/phone_paste.h"
#include "window/common/cp1251.h"

namespace velmora {

PhoneField::PhoneField(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    setMaxLength(eeprom::kPhoneLength);
    setAlignment(Qt::AlignCenter);
}

void PhoneField::pasteCleaned()
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text();
    // insert() applies the length limit to the cleaned text.
    insert(fromCp1251(toByteArray(cleanPastedPhone(view(toCp1251(pasted))))));
}

void PhoneField::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Paste) {
        pasteCleaned();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PhoneField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the menu's paste action; it pastes cleaned here too.
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &PhoneField::pasteCleaned);
    }
    if (listAction_) {
        menu->addSeparator();
        menu->addAction(listAction_);
    }
    menu->popup(event->globalPos());
}

} // namespace velmora
