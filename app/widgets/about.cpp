/*
 * Recognises the /ih argument and shows the about box, which needs a QApplication and blocks until
 * it is closed.
 */
#include "app/widgets/about.h"

#include <QMessageBox>

#include "app/widgets/maker_info.h"

namespace velmora {

bool isAboutArgument(std::string_view first)
{
    // The length test keeps a lone quote, which is both first and last character, from being cut.
    if (first.size() >= 2 && first.front() == '"' && first.back() == '"')
        first = first.substr(1, first.size() - 2);
    return first == "/ih";
}

void showAbout()
{
    const QString name = QString::fromUtf8(maker::kProgramName);
    QMessageBox box(QMessageBox::NoIcon, name,
                    QStringLiteral("%1\nВерсия %2\n%3")
                        .arg(name, QString::fromUtf8(maker::kVersion), QString::fromUtf8(maker::kWebSite)),
                    QMessageBox::Ok);
    box.exec();
}

} // namespace velmora
