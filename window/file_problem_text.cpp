#include "window/file_problem_text.h"

#include <QStringList>

#include "settings/number_text.h"
#include "settings/setting_words.h"
#include "window/local_path.h"

namespace velmora {

namespace {

QString quoted(const std::string& path)
{
    return QStringLiteral("«") + fullPath(path) + QStringLiteral("»");
}

// "E8h" and "4200h", as the code view writes them.
QString byteText(std::int64_t value)
{
    // The numbers are kept in 64 bits and the cast drops the upper ones, so the value should
    // already be a byte.
    return QString::fromStdString(hexByteText(static_cast<unsigned>(value)));
}

QString addressText(std::int64_t value)
{
    return QString::fromStdString(hexAddressText(static_cast<std::uint32_t>(value)));
}

// A character of the file: itself where it can be seen, else its code.
QString character(std::int64_t code)
{
    // Leaves out the space (20h), control characters and DEL (7Fh), which would be invisible
    // between the quotes. 'G' is shown as «G». A byte from 80h up may be part of a longer
    // character in some encoding, so it is shown by its code, such as D0h.
    if (code > 0x20 && code < 0x7F)
        return QStringLiteral("«%1»").arg(QChar(static_cast<char16_t>(code)));
    return QStringLiteral("с кодом %1").arg(byteText(code));
}

// What the settings byte at `offset` holds, as the window's captions say it.
QString byteName(int offset)
{
    return QString::fromStdString(russianByteName(offset));
}

QString number(std::int64_t value)
{
    return QString::number(static_cast<qlonglong>(value));
}

// Where in the file a problem is: the HEX text's by its line, a settings
// byte's by its EEPROM offset and name.
enum class Place { None, Line, Byte };

struct Said {
    QString text; // empty: the action and the system's reason say it all
    Place place = Place::None;
};

// Each kind in Russian, without its place.
// The firmware a refusal names after «в файле», where it is not the file the
// message is about already.
QString inFile(const FileError& error)
{
    return error.otherPath.empty() || error.otherPath == error.path ? QString()
                                                                    : QLatin1Char(' ') + quoted(error.otherPath);
}

Said kindText(const FileError& error)
{
    const ProblemDetails& d = error.details;
    const QString address = d.address ? addressText(*d.address) : QString();
    switch (error.problem) {
    case Problem::Unspecified:
    case Problem::NoConfigurationWord: // a warning, worded where it is shown
        return {};
    case Problem::OpenStream:
        return {QStringLiteral("это открытый поток программы (стандартный вывод или другой дескриптор), а не файл")};
    case Problem::ForeignLink:
        return {QStringLiteral("символическая ссылка %1 принадлежит другому пользователю и лежит в общей папке; "
                               "по чужим ссылкам программа не пишет")
                    .arg(quoted(error.otherPath))};
    case Problem::DanglingLink:
        return {QStringLiteral("символическая ссылка %1 указывает на файл, которого нет").arg(quoted(error.otherPath))};
    case Problem::LinkLoop:
        return {QStringLiteral("символические ссылки замыкаются в круг (на %1)").arg(quoted(error.otherPath))};
    case Problem::ReadOnlyFile:
        return {QStringLiteral("файл доступен только для чтения")};
    case Problem::HardLinks:
        return {QStringLiteral("у файла есть другие имена (жёсткие ссылки, всего имён: %1); новый файл под этим "
                               "именем отделился бы от них, а в них остались бы старые данные")
                    .arg(number(d.count))};
    case Problem::FolderNotWritable:
        return {QStringLiteral("в папке %1 нельзя создать файл").arg(quoted(error.otherPath))};
    case Problem::OwnerNotKept:
        return {QStringLiteral("у нового файла не может быть прежнего владельца или группы")};
    case Problem::AttributesNotKept:
        return {QStringLiteral("новому файлу нельзя передать расширенные атрибуты или список доступа (ACL) прежнего")};
    case Problem::ModeNotKept:
        if (d.newMode)
            return {QStringLiteral("у нового файла не могут быть прежние права доступа %1, он получил бы %2")
                        .arg(d.mode, 4, 8, QLatin1Char('0'))
                        .arg(*d.newMode, 4, 8, QLatin1Char('0'))};
        return {QStringLiteral("у нового файла не могут быть прежние права доступа")};
    case Problem::TargetChanged:
        return {QStringLiteral("пока шла запись, файл под этим именем заменила другая программа")};
    case Problem::CreatedMeanwhile:
        return {QStringLiteral("пока шла запись, другая программа создала файл с этим именем; ничего не записано")};
    case Problem::HoldsFirmware:
        if (d.programMemory)
            return {QStringLiteral("это файл прошивки — в нём есть программа (данные по адресу %1)")
                        .arg(addressText(d.address.value_or(0)))};
        return {QStringLiteral("в файле есть данные вне области EEPROM (по адресу %1) — это не HEX-код настроек и "
                               "не копия EEPROM, считанная программатором")
                    .arg(addressText(d.address.value_or(0)))};
    case Problem::DamagedHexText:
        return {QStringLiteral("в файле есть записи HEX, но он не читается целиком%1 — возможно, это повреждённая "
                               "прошивка")
                    .arg(error.line != 0 ? QStringLiteral(" (ошибка в строке %1)").arg(error.line) : QString())};
    case Problem::PathTooLong:
        if (d.longestName > 255)
            return {QStringLiteral("путь к файлу слишком длинный для системы: одно из имён в нём длиннее 255 байт "
                                   "(длина в байтах: %1)")
                        .arg(number(static_cast<std::int64_t>(d.longestName)))};
        return {QStringLiteral("путь к файлу слишком длинный для системы (длина в байтах: %1)").arg(number(d.count))};
    case Problem::NameNotUtf8:
        return {QStringLiteral("в имени файла есть недопустимые символы")};
    case Problem::IsFolder:
        return {QStringLiteral("это папка, а не файл")};
    case Problem::FileTooLarge:
        return {QStringLiteral("файл больше, чем может быть такой файл (%1 байт)").arg(number(d.count))};
    case Problem::NotRegularFile:
        return {QStringLiteral("это не обычный файл, а канал, устройство или сокет")};
    case Problem::EmptyFile:
        return {QStringLiteral("файл пуст"), Place::Line};
    case Problem::Utf16Text:
        if (d.bytes.size() >= 2)
            return {QStringLiteral("это текст в кодировке UTF-16 (файл начинается с байтов %1 %2, метки порядка байтов "
                                   "UTF-16), а HEX-файл — текст в кодировке ASCII")
                        .arg(byteText(d.bytes[0]), byteText(d.bytes[1])),
                    Place::Line};
        return {QStringLiteral(
                    "это текст в кодировке UTF-16 (каждый второй байт — 00h), а HEX-файл — текст в кодировке ASCII"),
                Place::Line};
    case Problem::NoRecords:
        return {QStringLiteral("в файле нет ни одной записи HEX (строка записи начинается со знака «:»)"), Place::Line};
    case Problem::MissingEndRecord:
        return {QStringLiteral("после строки %1 нет завершающей записи (:00000001FF); возможно, файл обрезан")
                    .arg(number(static_cast<std::int64_t>(d.lastLine))),
                Place::Line};
    case Problem::LineTooLong:
        return {QStringLiteral("строка длиннее любой записи HEX (в записи не больше %1 символов)")
                    .arg(number(static_cast<std::int64_t>(d.limit))),
                Place::Line};
    case Problem::CrOnlyLineEnds:
        return {QStringLiteral("строки разделены одним символом CR, как на старых компьютерах Mac; "
                               "нужны окончания строк CR LF или LF"),
                Place::Line};
    case Problem::BinaryData:
        return {QStringLiteral("байт %1 в столбце %2: это двоичные данные, а не текстовый HEX-файл")
                    .arg(byteText(d.byte))
                    .arg(number(static_cast<std::int64_t>(d.column))),
                Place::Line};
    case Problem::RecordNotInColumnOne:
        return {QStringLiteral("запись начинается в столбце %1, а должна начинаться со знака «:» в первом столбце")
                    .arg(number(static_cast<std::int64_t>(d.column))),
                Place::Line};
    case Problem::TextBeforeRecord: {
        QStringList codes;
        for (const std::uint8_t byte : d.bytes)
            codes << byteText(byte);
        return {QStringLiteral("перед знаком «:» записи (столбец %1) стоят посторонние символы (коды %2); "
                               "запись должна начинаться со знака «:» в первом столбце")
                    .arg(number(static_cast<std::int64_t>(d.column)))
                    .arg(codes.join(QLatin1Char(' '))),
                Place::Line};
    }
    case Problem::RecordWithoutColon:
        return {QStringLiteral("запись без знака «:» (в строке одни шестнадцатеричные цифры); "
                               "запись должна начинаться со знака «:» в первом столбце"),
                Place::Line};
    case Problem::NotHexDigit:
        return {QStringLiteral("символ %1 в столбце %2 не шестнадцатеричная цифра")
                    .arg(character(d.byte))
                    .arg(number(static_cast<std::int64_t>(d.column))),
                Place::Line};
    case Problem::OddDigitCount:
        return {QStringLiteral("нечётное число шестнадцатеричных цифр (%1), а на каждый байт их нужно две")
                    .arg(number(d.count)),
                Place::Line};
    case Problem::RecordTooShort:
        return {QStringLiteral("запись слишком короткая: в ней %1 байт, а одни длина, адрес, тип и контрольная "
                               "сумма занимают 5")
                    .arg(number(d.count)),
                Place::Line};
    case Problem::BadRecordLength:
        return {QStringLiteral("по длине в записи %1 байт данных, а на деле их %2")
                    .arg(number(d.expected.value_or(0)))
                    .arg(number(d.given.value_or(0))),
                Place::Line};
    case Problem::ChecksumMismatch:
        return {QStringLiteral("контрольная сумма %1, а должна быть %2")
                    .arg(byteText(d.given.value_or(0)), byteText(d.expected.value_or(0))),
                Place::Line};
    case Problem::EndRecordWithData:
        return {QStringLiteral("в завершающей записи %1 байт данных, а их не должно быть").arg(number(d.count)),
                Place::Line};
    case Problem::BadAddressRecord:
        return {
            QStringLiteral("в записи расширенного адреса должно быть 2 байта данных, а в этой %1").arg(number(d.count)),
            Place::Line};
    case Problem::BadStartRecord:
        return {QStringLiteral("в записи адреса запуска (тип %1) должно быть 4 байта данных, а в этой %2")
                    .arg(byteText(d.recordType))
                    .arg(number(d.count)),
                Place::Line};
    case Problem::UnknownRecordType:
        return {QStringLiteral("неизвестный тип записи %1").arg(byteText(d.recordType)), Place::Line};
    case Problem::DataPastSegmentEnd:
        return {QStringLiteral("данные записи выходят за конец сегмента в 64 КиБ, заданного записью адреса сегмента "
                               "(тип 02); программы читают такие данные по-разному"),
                Place::Line};
    case Problem::DataPastAddressSpace:
        return {QStringLiteral("данные записи выходят за конец адресного пространства в 4 ГиБ"), Place::Line};
    case Problem::ConflictingByte:
        return {QStringLiteral("адресу %1 задан байт %2, а более ранняя запись задала ему %3")
                    .arg(address, byteText(d.given.value_or(0)), byteText(d.expected.value_or(0))),
                Place::Line};
    case Problem::NotARecord:
        return {QStringLiteral("строка между записями не запись HEX (запись начинается со знака «:»)"), Place::Line};
    case Problem::TextAfterEnd:
        return {QStringLiteral("текст после завершающей записи"), Place::Line};
    case Problem::EndMarkBeforeEnd:
        return {QStringLiteral("знак конца файла Ctrl-Z (1Ah) стоит в записи, которая не завершающая"), Place::Line};
    case Problem::NoEepromData:
        return {QStringLiteral("в файле нет данных EEPROM (ничего по адресам 4200h–42F9h)")};
    case Problem::BlankEeprom:
        return {
            QStringLiteral("область EEPROM пуста (все байты FFh): микросхема стёрта или её EEPROM не записывалась")};
    case Problem::MissingEepromByte:
        return {QStringLiteral("нет байта по адресу %1").arg(address), Place::Byte};
    case Problem::MissingHighByte:
        return {QStringLiteral("нет старшего байта по адресу %1").arg(address), Place::Byte};
    case Problem::HighByteNotZero:
        return {QStringLiteral("старший байт по адресу %1 равен %2, а должен быть 00h").arg(address, byteText(d.byte)),
                Place::Byte};
    case Problem::TooManyRecipients:
        return {QStringLiteral("%1 — это %2, больше 10 номеров").arg(byteText(d.byte)).arg(d.byte), Place::Byte};
    case Problem::NotDigitCode:
        return {QStringLiteral("%1 не код цифры (30h–39h)").arg(byteText(d.byte)), Place::Byte};
    case Problem::NoProgramMemory:
        return {QStringLiteral("в файле%1 нет программы (ничего по адресам 0000h–3FFFh): похоже, это файл настроек "
                               "или содержимое EEPROM, считанное программатором, а не файл прошивки")
                    .arg(inFile(error))};
    case Problem::EepromReadBack:
        return {QStringLiteral("в файле%1 только содержимое EEPROM, считанное программатором (%2 байт с адреса "
                               "0000h), а не прошивка: программы в нём нет")
                    .arg(inFile(error))
                    .arg(number(d.count))};
    case Problem::PhoneNotWritable:
        return {QStringLiteral("номер %1 не из 11 цифр").arg(d.phones.empty() ? 0 : d.phones.front().field)};
    case Problem::SettingsDoNotFill:
        return {QStringLiteral("настройки не заполняют область EEPROM")};
    case Problem::WrittenNotReadable:
        return {QStringLiteral("записанный файл не удалось прочитать для проверки")};
    case Problem::WrittenDoesNotReadBack:
        return {QStringLiteral("записанный файл не читается обратно как HEX-файл")};
    case Problem::WrittenDiffers:
        if (d.address)
            return {QStringLiteral("записанный файл отличается от задуманного по адресу %1").arg(address)};
        return {QStringLiteral("записанный файл отличается от задуманного вне области EEPROM")};
    }
    return {};
}

} // namespace

QString problemText(const FileError& error)
{
    const Said said = kindText(error);
    switch (said.place) {
    case Place::None:
        break;
    case Place::Line:
        if (error.line != 0)
            return QStringLiteral("строка %1: %2").arg(number(static_cast<std::int64_t>(error.line)), said.text);
        break;
    case Place::Byte: {
        const int offset = error.details.offset;
        return QStringLiteral("байт EEPROM %1 (%2): %3").arg(offset).arg(byteName(offset), said.text);
    }
    }
    return said.text;
}

QString problemStep(Problem problem, SourceFile source)
{
    switch (problem) {
    case Problem::IsFolder:
        return QStringLiteral("Выберите файл, а не папку.");
    case Problem::NotRegularFile:
        return QStringLiteral("Выберите обычный файл на диске.");
    case Problem::FileTooLarge:
        return QStringLiteral("Выберите нужный файл.");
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
    case Problem::DamagedHexText:
    case Problem::AttributesNotKept:
    case Problem::ModeNotKept:
        return QStringLiteral("Выберите другое имя файла.");
    case Problem::OwnerNotKept:
        return QStringLiteral("Выберите другое имя файла или запишите файл от имени его владельца.");
    case Problem::TargetChanged:
        return QStringLiteral("Повторите запись.");
    case Problem::CreatedMeanwhile:
        return QStringLiteral("Выберите другое имя файла или повторите запись, если тот файл не нужен.");
    case Problem::PathTooLong:
        return QStringLiteral("Выберите более короткое имя файла или папку ближе к корню диска.");
    case Problem::Utf16Text:
        return source == SourceFile::Firmware
                   ? QStringLiteral(
                         "Возьмите исходный файл прошивки заново или сохраните его в кодировке ASCII или UTF-8 "
                         "и выберите снова.")
                   : QStringLiteral("Сохраните файл в кодировке ASCII или UTF-8 и выберите его снова.");
    // Their step is the action's or the system error's.
    case Problem::Unspecified:
    case Problem::FolderNotWritable:
    case Problem::NameNotUtf8:
    case Problem::EmptyFile:
    case Problem::NoRecords:
    case Problem::MissingEndRecord:
    case Problem::LineTooLong:
    case Problem::BinaryData:
    case Problem::RecordNotInColumnOne:
    case Problem::TextBeforeRecord:
    case Problem::RecordWithoutColon:
    case Problem::NotHexDigit:
    case Problem::OddDigitCount:
    case Problem::RecordTooShort:
    case Problem::BadRecordLength:
    case Problem::ChecksumMismatch:
    case Problem::EndRecordWithData:
    case Problem::BadAddressRecord:
    case Problem::BadStartRecord:
    case Problem::UnknownRecordType:
    case Problem::DataPastSegmentEnd:
    case Problem::DataPastAddressSpace:
    case Problem::ConflictingByte:
    case Problem::NotARecord:
    case Problem::TextAfterEnd:
    case Problem::EndMarkBeforeEnd:
    case Problem::NoEepromData:
    case Problem::BlankEeprom:
    case Problem::MissingEepromByte:
    case Problem::MissingHighByte:
    case Problem::HighByteNotZero:
    case Problem::TooManyRecipients:
    case Problem::NotDigitCode:
    case Problem::NoConfigurationWord:
    case Problem::PhoneNotWritable:
    case Problem::SettingsDoNotFill:
    case Problem::WrittenNotReadable:
    case Problem::WrittenDoesNotReadBack:
    case Problem::WrittenDiffers:
        break;
    }
    return QString();
}

} // namespace velmora
