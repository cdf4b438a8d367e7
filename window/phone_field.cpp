#include "window/phone_field.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "settings/eeprom_layout.h"
#include "window/cp1251.h"

namespace velmora {

PhoneField::PhoneField(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    setMaxLength(eeprom::kPhoneLength);
    setAlignment(Qt::AlignCenter);
}

void PhoneField::pasteCleaned(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    QString kept = text();
    if (hasSelectedText())
        kept.remove(selectionStart(), selectionLength());
    const PhonePaste paste = pastePhone(view(toCp1251(kept)), view(toCp1251(pasted)));
    if (!paste.fits()) {
        emit PasteRefused(paste);
        return;
    }
    insert(fromCp1251(toByteArray(paste.cleaned)));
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

void PhoneField::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the X11 primary selection at the pointer, as
    // QLineEdit does, but cleaned and whole like every other paste.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteCleaned(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PhoneField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste action is the one wired to QLineEdit::paste (Qt 6.4
    // names none of them, and wires them by signature); it pastes cleaned here too.
    for (QAction* action : menu->actions()) {
        bool paste = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        paste = disconnect(action, &QAction::triggered, this, &QLineEdit::paste) || paste;
        if (paste)
            connect(action, &QAction::triggered, this, [this] { pasteCleaned(); });
    }
    if (listAction_) {
        menu->addSeparator();
        menu->addAction(listAction_);
    }
    menu->popup(event->globalPos());
}

} // namespace velmora
