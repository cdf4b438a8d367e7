#include "window/sheet_messages.h"

#include <QStringList>

#include "window/file_error_text.h"
#include "window/local_path.h"
#include "window/site_text_messages.h"

namespace velmora {

namespace {

struct SiteProblemWords {
    SiteProblem problem;
    const char* text; // %1, where it is: the longest site line, or the character's code; %2 the character
};

constexpr SiteProblemWords kSiteProblems[] = {
    {SiteProblem::TooLong, "Название объекта длиннее %1 знаков. Сократите его."},
    {SiteProblem::ControlCharacter, "В названии объекта есть управляющий знак (например, табуляция). Уберите его."},
    {SiteProblem::InvisibleCharacter,
     "В названии объекта есть невидимый знак %1 (знак направления текста или знак нулевой ширины): на листе "
     "его не видно, но скопированный с листа текст окажется переставленным. Уберите его."},
    {SiteProblem::RightToLeft,
     "В названии объекта есть буква %1 («%2») письменности, в которой пишут справа налево (иврит, арабское "
     "письмо и другие): лист печатает строку объекта слева направо, и такие слова вышли бы перевёрнутыми. "
     "Напишите название русскими или латинскими буквами."},
    {SiteProblem::NotUtf8, "В названии объекта есть недопустимые знаки. Исправьте его."},
};

// Where the sheet's fonts come from on this system.
#ifdef _WIN32
const char* const kFontStep =
    "Шрифты должны лежать в папке fonts рядом с программой: распакуйте архив программы заново.";
#else
const char* const kFontStep = "Установите пакет fonts-dejavu-core.";
#endif

// The system's reason in Russian where the window has the words; a file
// that is no font in its own words.
QString fontReasonText(const SheetPdfError& error)
{
    // A system error of 0 means the system reported no failure, so the file's content is blamed.
    if (error.systemError == 0)
        return QStringLiteral("файл повреждён или это не шрифт TrueType");
    return systemErrorText(error.systemError, QString::fromStdString(error.reason));
}

} // namespace

QString siteProblemText(SiteProblem problem, char32_t code)
{
    for (const SiteProblemWords& words : kSiteProblems)
        if (words.problem == problem) {
            const QString text = QString::fromUtf8(words.text);
            if (problem == SiteProblem::InvisibleCharacter)
                return text.arg(QString::fromStdString(codePointText(code)));
            if (problem == SiteProblem::RightToLeft)
                return text.arg(QString::fromStdString(codePointText(code)),
                                QString::fromStdString(characterText(code)));
            return text.contains(QStringLiteral("%1")) ? text.arg(kMaxSiteCharacters) : text;
        }
    return QString();
}

QString sheetPdfErrorText(const SheetPdfError& error)
{
    if (error.kind == SheetPdfError::Kind::FontUnreadable)
        return QStringList{QStringLiteral("Лист настроек не составлен: не удалось прочитать шрифт."),
                           QStringLiteral("Файл: ") + fullPath(error.path),
                           QStringLiteral("Причина: ") + fontReasonText(error), QString(), QString::fromUtf8(kFontStep)}
            .join(QLatin1Char('\n'));
    if (error.kind == SheetPdfError::Kind::MissingLetter && error.text == SiteText::Name)
        return QStringLiteral(
                   "Лист настроек не составлен: в шрифте листа нет знака «%1» (%2) из названия объекта. "
                   "Уберите или замените этот знак.")
            .arg(QString::fromStdString(error.reason), QString::fromStdString(error.codeText()));
    if (error.kind == SheetPdfError::Kind::MissingLetter)
        return QStringLiteral(
                   "Лист настроек не составлен: в шрифте листа нет знака «%1» (%2) в поле «%3». "
                   "Уберите или замените этот знак.")
            .arg(QString::fromStdString(error.reason), QString::fromStdString(error.codeText()),
                 siteTextSubject(error.text, error.textIndex));
    if (error.kind == SheetPdfError::Kind::DoesNotFit)
        return QStringLiteral(
            "Лист настроек не составлен: он не помещается на одну страницу даже самым мелким "
            "шрифтом — буквы шрифта листа намного шире, чем должны быть, файл шрифта, видимо, "
            "повреждён. Переустановите программу.");
    if (error.code == 0)
        return QStringLiteral(
            "Лист настроек не составлен: библиотека PDF (libharu) не справилась и не сообщила причину.");
    return QStringLiteral("Лист настроек не составлен: ошибка библиотеки PDF (libharu, код %1h).")
        .arg(QString::number(error.code, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace velmora
