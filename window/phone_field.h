#pragma once

#include <QClipboard>
#include <QLineEdit>

#include "settings/phone_paste.h"

namespace velmora {

// A phone number field: at most eleven characters, any character accepted
// when typed. A pasted number is cleaned first (spaces, brackets, dashes and
// a leading "+" removed), so "+7 (910) 123-45-67" fits as 79101234567; one
// that still does not fit is refused whole, never cut. Every paste goes
// through here: Ctrl+V, Shift+Ins, the context menu and the middle button.
class PhoneField : public QLineEdit {
    Q_OBJECT
public:
    PhoneField(const QString& text, QWidget* parent);

    // Inserts the clipboard's text, cleaned, at the caret (over a selection),
    // or raises PasteRefused and leaves the text as it was.
    void pasteCleaned(QClipboard::Mode mode = QClipboard::Clipboard);

    // An action of the phone list that the context menu offers below the
    // standard ones; the list owns it.
    void setListAction(QAction* action) { listAction_ = action; }

signals:
    // A paste that would not fit the field whole; the field is unchanged.
    void PasteRefused(const velmora::PhonePaste& paste);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QAction* listAction_ = nullptr;
};

} // namespace velmora
