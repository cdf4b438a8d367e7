#include "window/site_text_messages.h"

namespace velmora {

namespace {

bool isLabel(SiteText text)
{
    return text == SiteText::ChannelName || text == SiteText::PhoneOwner;
}

QString fromTable(std::string_view words)
{
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

} // namespace

QString siteTextSubject(SiteText text, int index)
{
    const QString caption = fromTable(siteTextRow(text).russian);
    return isLabel(text) ? QStringLiteral("%1 %2").arg(caption).arg(index + 1) : caption;
}

QString siteCheckReason(const SiteCheck& check, const SiteTextRow& row)
{
    switch (check.problem) {
    case SiteProblem::None:
        return QString();
    case SiteProblem::TooLong:
        return QStringLiteral("длиннее %1 знаков. Сократите текст.").arg(row.maxCharacters);
    case SiteProblem::TooManyLines:
        return QStringLiteral("больше %1 строк. Сократите текст.").arg(row.maxLines);
    case SiteProblem::ControlCharacter:
        return row.maxLines > 1
                   ? QStringLiteral("в тексте есть управляющий знак (например, табуляция). Уберите его.")
                   : QStringLiteral(
                         "в тексте есть управляющий знак (например, табуляция или перевод строки). Уберите его.");
    case SiteProblem::InvisibleCharacter:
        return QStringLiteral(
                   "в тексте есть невидимый знак %1 (знак направления текста или знак нулевой ширины): "
                   "его не видно, но скопированный текст окажется переставленным. Уберите его.")
            .arg(QString::fromStdString(codePointText(check.code)));
    case SiteProblem::RightToLeft:
        return QStringLiteral(
                   "в тексте есть буква %1 («%2») письменности, в которой пишут справа налево (иврит, "
                   "арабское письмо и другие): лист настроек печатает строку слева направо, и такие "
                   "слова вышли бы перевёрнутыми. Напишите текст русскими или латинскими буквами.")
            .arg(QString::fromStdString(codePointText(check.code)), QString::fromStdString(characterText(check.code)));
    case SiteProblem::NotUtf8:
        return QStringLiteral("в тексте есть недопустимые знаки. Исправьте его.");
    }
    return QString();
}

QString siteTextProblemText(SiteText text, int index, const SiteCheck& check)
{
    const QString reason = siteCheckReason(check, siteTextRow(text));
    return reason.isEmpty() ? QString() : siteTextSubject(text, index) + QStringLiteral(": ") + reason;
}

QString emptySiteNameText()
{
    return QStringLiteral(
               "%1: не заполнено. Введите название: по нему объект находят в списке объектов, "
               "и из него составляется имя папки объекта.")
        .arg(siteTextSubject(SiteText::Name));
}

} // namespace velmora
