#include "window/file_problem_text.h"

#include <QStringList>

#include "settings/number_text.h"
#include "settings/setting_words.h"

namespace velmora {

namespace {

QString quoted(const std::string& path)
{
    return QStringLiteral("«") + fullPath(path) + QStringLiteral("»");
}

// "E8h" and "4200h", as the code view and the English reasons write them.
QString byteText(std::int64_t value)
{
    return QString::fromStdString(hexByteText(static_cast<unsigned>(value)));
}

QString addressText(std::int64_t value)
{
    return QString::fromStdString(hexAddressText(static_cast<std::uint32_t>(value)));
}

// The problem's i-th number; 0 where it has fewer.
std::int64_t valueAt(const FileError& error, std::size_t i)
{
    return i < error.values.size() ? error.values[i] : 0;
}

// A character of the file: itself where it can be seen, else its code.
QString character(std::int64_t code)
{
    if (code > 0x20 && code < 0x7F)
        return QStringLiteral("«%1»").arg(QChar(static_cast<char16_t>(code)));
    return QStringLiteral("с кодом %1").arg(byteText(code));
}

// What the settings byte at `offset` holds, as the window's captions say it.
QString byteName(int offset)
{
    return QString::fromStdString(russianByteName(offset));
}

// The HEX text's problems, without the line.
QString hexTextProblem(const FileError& error)
{
    switch (error.problem) {
    case Problem::EmptyFile:
        return QStringLiteral("файл пуст");
    case Problem::NoRecords:
        return QStringLiteral("в файле нет ни одной записи HEX (строка записи начинается со знака «:»)");
    case Problem::MissingEndRecord:
        return QStringLiteral("после строки %1 нет завершающей записи (:00000001FF); возможно, файл обрезан")
            .arg(valueAt(error, 0));
    case Problem::LineTooLong:
        return QStringLiteral("строка длиннее любой записи HEX (в записи не больше %1 символов)")
            .arg(valueAt(error, 0));
    case Problem::CrOnlyLineEnds:
        return QStringLiteral(
            "строки разделены одним символом CR, как на старых компьютерах Mac; "
            "нужны окончания строк CR LF или LF");
    case Problem::BinaryData:
        return QStringLiteral("байт %1 в столбце %2: это двоичные данные, а не текстовый HEX-файл")
            .arg(byteText(valueAt(error, 0)))
            .arg(valueAt(error, 1));
    case Problem::RecordNotInColumnOne:
        return QStringLiteral("запись начинается в столбце %1, а должна начинаться со знака «:» в первом столбце")
            .arg(valueAt(error, 0));
    case Problem::TextBeforeRecord: {
        QStringList codes;
        for (std::size_t i = 1; i < error.values.size(); ++i)
            codes << byteText(error.values[i]);
        return QStringLiteral(
                   "перед знаком «:» записи (столбец %1) стоят посторонние символы (коды %2); "
                   "запись должна начинаться со знака «:» в первом столбце")
            .arg(valueAt(error, 0))
            .arg(codes.join(QLatin1Char(' ')));
    }
    case Problem::RecordWithoutColon:
        return QStringLiteral(
            "запись без знака «:» (в строке одни шестнадцатеричные цифры); "
            "запись должна начинаться со знака «:» в первом столбце");
    case Problem::NotHexDigit:
        return QStringLiteral("символ %1 в столбце %2 не шестнадцатеричная цифра")
            .arg(character(valueAt(error, 0)))
            .arg(valueAt(error, 1));
    case Problem::OddDigitCount:
        return QStringLiteral("нечётное число шестнадцатеричных цифр (%1), а на каждый байт их нужно две")
            .arg(valueAt(error, 0));
    case Problem::RecordTooShort:
        return QStringLiteral(
                   "запись слишком короткая: в ней %1 байт, а одни длина, адрес, тип и контрольная "
                   "сумма занимают 5")
            .arg(valueAt(error, 0));
    case Problem::BadRecordLength:
        return QStringLiteral("по длине в записи %1 байт данных, а на деле их %2")
            .arg(valueAt(error, 0))
            .arg(valueAt(error, 1));
    case Problem::ChecksumMismatch:
        return QStringLiteral("контрольная сумма %1, а должна быть %2")
            .arg(byteText(valueAt(error, 0)), byteText(valueAt(error, 1)));
    case Problem::EndRecordWithData:
        return QStringLiteral("в завершающей записи %1 байт данных, а их не должно быть").arg(valueAt(error, 0));
    case Problem::BadAddressRecord:
        return QStringLiteral("в записи расширенного адреса должно быть 2 байта данных, а в этой %1")
            .arg(valueAt(error, 0));
    case Problem::BadStartRecord:
        return QStringLiteral("в записи адреса запуска (тип %1) должно быть 4 байта данных, а в этой %2")
            .arg(byteText(valueAt(error, 0)))
            .arg(valueAt(error, 1));
    case Problem::UnknownRecordType:
        return QStringLiteral("неизвестный тип записи %1").arg(byteText(valueAt(error, 0)));
    case Problem::DataPastSegmentEnd:
        return QStringLiteral(
            "данные записи выходят за конец сегмента в 64 КиБ, заданного записью адреса сегмента (тип 02); "
            "программы читают такие данные по-разному");
    case Problem::DataPastAddressSpace:
        return QStringLiteral("данные записи выходят за конец адресного пространства в 4 ГиБ");
    case Problem::ConflictingByte:
        return QStringLiteral("адресу %1 задан байт %2, а более ранняя запись задала ему %3")
            .arg(addressText(valueAt(error, 0)), byteText(valueAt(error, 1)), byteText(valueAt(error, 2)));
    case Problem::NotARecord:
        return QStringLiteral("строка между записями не запись HEX (запись начинается со знака «:»)");
    case Problem::TextAfterEnd:
        return QStringLiteral("текст после завершающей записи");
    case Problem::EndMarkBeforeEnd:
        return QStringLiteral("знак конца файла Ctrl-Z (1Ah) стоит в записи, которая не завершающая");
    default:
        return QString();
    }
}

// The settings' problems; the first value is the EEPROM offset.
QString settingsProblem(const FileError& error)
{
    const int offset = static_cast<int>(valueAt(error, 0));
    QString problem;
    switch (error.problem) {
    case Problem::NoEepromData:
        return QStringLiteral("в файле нет данных EEPROM (ничего по адресам 4200h–42F9h)");
    case Problem::BlankEeprom:
        return QStringLiteral("область EEPROM пуста (все байты FFh): микросхема стёрта или её EEPROM не записывалась");
    case Problem::MissingEepromByte:
        problem = QStringLiteral("нет байта по адресу %1").arg(addressText(valueAt(error, 1)));
        break;
    case Problem::MissingHighByte:
        problem = QStringLiteral("нет старшего байта по адресу %1").arg(addressText(valueAt(error, 1)));
        break;
    case Problem::HighByteNotZero:
        problem = QStringLiteral("старший байт по адресу %1 равен %2, а должен быть 00h")
                      .arg(addressText(valueAt(error, 1)), byteText(valueAt(error, 2)));
        break;
    case Problem::TooManyRecipients:
        problem =
            QStringLiteral("%1 — это %2, больше 10 номеров").arg(byteText(valueAt(error, 1))).arg(valueAt(error, 1));
        break;
    case Problem::NotDigitCode:
        problem = QStringLiteral("%1 не код цифры (30h–39h)").arg(byteText(valueAt(error, 1)));
        break;
    default:
        return QString();
    }
    return QStringLiteral("байт EEPROM %1 (%2): %3").arg(offset).arg(byteName(offset), problem);
}

QString writingProblem(const FileError& error)
{
    switch (error.problem) {
    case Problem::OpenStream:
        return QStringLiteral("это открытый поток программы (стандартный вывод или другой дескриптор), а не файл");
    case Problem::ForeignLink:
        return QStringLiteral(
                   "символическая ссылка %1 принадлежит другому пользователю и лежит в общей папке; "
                   "по чужим ссылкам программа не пишет")
            .arg(quoted(error.otherPath));
    case Problem::DanglingLink:
        return QStringLiteral("символическая ссылка %1 указывает на файл, которого нет").arg(quoted(error.otherPath));
    case Problem::LinkLoop:
        return QStringLiteral("символические ссылки замыкаются в круг (на %1)").arg(quoted(error.otherPath));
    case Problem::ReadOnlyFile:
        return QStringLiteral("файл доступен только для чтения");
    case Problem::HardLinks:
        return QStringLiteral(
                   "у файла есть другие имена (жёсткие ссылки, всего имён: %1); новый файл под этим "
                   "именем отделился бы от них, а в них остались бы старые данные")
            .arg(valueAt(error, 0));
    case Problem::FolderNotWritable:
        return QStringLiteral("в папке %1 нельзя создать файл").arg(quoted(error.otherPath));
    case Problem::OwnerNotKept:
        return QStringLiteral("у нового файла не может быть прежнего владельца или группы");
    case Problem::AttributesNotKept:
        return QStringLiteral("новому файлу нельзя передать расширенные атрибуты или список доступа (ACL) прежнего");
    case Problem::ModeNotKept:
        if (error.values.size() >= 2)
            return QStringLiteral("у нового файла не могут быть прежние права доступа %1, он получил бы %2")
                .arg(valueAt(error, 0), 4, 8, QLatin1Char('0'))
                .arg(valueAt(error, 1), 4, 8, QLatin1Char('0'));
        return QStringLiteral("у нового файла не могут быть прежние права доступа");
    case Problem::TargetChanged:
        return QStringLiteral("пока шла запись, файл под этим именем заменила другая программа");
    case Problem::HoldsFirmware:
        if (valueAt(error, 1) != 0)
            return QStringLiteral("это файл прошивки — в нём есть программа (данные по адресу %1)")
                .arg(addressText(valueAt(error, 0)));
        return QStringLiteral(
                   "в файле есть данные вне области EEPROM (по адресу %1) — это не HEX-код настроек и не "
                   "копия EEPROM, считанная программатором")
            .arg(addressText(valueAt(error, 0)));
    case Problem::NoProgramMemory:
        return QStringLiteral(
                   "в файле %1 нет программы (ничего по адресам 0000h–3FFFh): похоже, это файл настроек "
                   "или содержимое EEPROM, считанное программатором, а не файл прошивки")
            .arg(quoted(error.otherPath));
    case Problem::EepromReadBack:
        return QStringLiteral(
                   "в файле %1 только содержимое EEPROM, считанное программатором (%2 байт с адреса 0000h), "
                   "а не прошивка: программы в нём нет")
            .arg(quoted(error.otherPath))
            .arg(valueAt(error, 0));
    case Problem::PhoneNotWritable:
        return QStringLiteral("номер %1 не из 11 цифр").arg(valueAt(error, 0));
    case Problem::SettingsDoNotFill:
        return QStringLiteral("настройки не заполняют область EEPROM");
    case Problem::WrittenDoesNotReadBack:
        return QStringLiteral("записанный файл не читается обратно как HEX-файл");
    case Problem::WrittenDiffers:
        if (!error.values.empty())
            return QStringLiteral("записанный файл отличается от задуманного по адресу %1")
                .arg(addressText(valueAt(error, 0)));
        return QStringLiteral("записанный файл отличается от задуманного вне области EEPROM");
    default:
        return QString();
    }
}

} // namespace

QString problemText(const FileError& error)
{
    switch (error.problem) {
    case Problem::Unspecified:
    case Problem::NoConfigurationWord: // a warning, worded where it is shown
        return QString();
    case Problem::IsFolder:
        return QStringLiteral("это папка, а не файл");
    case Problem::NotRegularFile:
        return QStringLiteral("это не обычный файл, а канал, устройство или сокет");
    default:
        break;
    }
    QString text = hexTextProblem(error);
    if (text.isEmpty())
        text = settingsProblem(error);
    if (text.isEmpty())
        return writingProblem(error);
    return error.line == 0 ? text : QStringLiteral("строка %1: %2").arg(error.line).arg(text);
}

QString problemStep(Problem problem, SourceFile source)
{
    switch (problem) {
    case Problem::IsFolder:
        return QStringLiteral("Выберите файл, а не папку.");
    case Problem::NotRegularFile:
        return QStringLiteral("Выберите обычный файл на диске.");
    case Problem::CrOnlyLineEnds:
        return source == SourceFile::Firmware
                   ? QStringLiteral(
                         "Возьмите исходный файл прошивки заново или сохраните его с окончаниями строк "
                         "CR LF или LF.")
                   : QStringLiteral("Сохраните файл с окончаниями строк CR LF или LF.");
    case Problem::NoProgramMemory:
    case Problem::EepromReadBack:
        return QStringLiteral("Выберите исходный файл прошивки, полученный от производителя, а не файл настроек.");
    case Problem::OpenStream:
        return QStringLiteral("Укажите имя обычного файла.");
    case Problem::ForeignLink:
    case Problem::DanglingLink:
    case Problem::LinkLoop:
        return QStringLiteral("Выберите сам файл или другое имя файла, а не ссылку.");
    case Problem::ReadOnlyFile:
        return QStringLiteral("Снимите с файла запрет записи или выберите другое имя файла.");
    case Problem::HardLinks:
    case Problem::HoldsFirmware:
    case Problem::AttributesNotKept:
    case Problem::ModeNotKept:
        return QStringLiteral("Выберите другое имя файла.");
    case Problem::OwnerNotKept:
        return QStringLiteral("Выберите другое имя файла или запишите файл от имени его владельца.");
    case Problem::TargetChanged:
        return QStringLiteral("Повторите запись.");
    default:
        return QString();
    }
}

} // namespace velmora
