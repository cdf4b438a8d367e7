#pragma once

#include <QLineEdit>

namespace velmora {

// A phone number field: at most eleven characters, any character accepted
// when typed. A pasted number is cleaned first (spaces, brackets, dashes and
// a leading "+" removed), so "+7 (910) 123-45-67" fits as 79101234567.
class PhoneField : public QLineEdit {
    Q_OBJECT
public:
    PhoneField(const QString& text, QWidget* parent);

    // Inserts the clipboard's text, cleaned, at the caret (over a selection).
    void pasteCleaned();

    // An action of the phone list that the context menu offers below the
    // standard ones; the list owns it.
    void setListAction(QAction* action) { listAction_ = action; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* listAction_ = nullptr;
};

} // namespace velmora
