#pragma once

#include <QDialog>

#include <functional>

#include "window/check_findings_text.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora {

// The result of a check that found differences: the read-back, the
// result, the notes (another variant's program, what was not compared), a
// read-only table of every finding (what, in the microcontroller,
// expected) and the printed report with a button that opens it.
class CheckResultDialog : public QDialog {
    Q_OBJECT
public:
    explicit CheckResultDialog(const CheckResultView& view, QWidget* parent = nullptr);

    // How «Открыть акт» opens the report: the desktop's PDF viewer, unless replaced (tests).
    void setReportOpener(std::function<void(const QString&)> opener) { openReport_ = std::move(opener); }

    QTableWidget* table() const { return table_; }
    QLabel* summaryLabel() const { return summary_; }
    // None when there is no report.
    QPushButton* reportButton() const { return reportButton_; }

private:
    std::function<void(const QString&)> openReport_;
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* reportButton_ = nullptr;
};

} // namespace velmora
