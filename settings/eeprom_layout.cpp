/*
 * Checks the EEPROM layout table while compiling and looks offsets up in it at run time. fieldAt
 * finds the field that covers an offset, and byteName turns that into words for messages.
 */
#include "settings/eeprom_layout.h"

namespace velmora::eeprom {

namespace {

// The layout's fields follow each other without a gap.
constexpr bool contiguous()
{
    int next = 0;
    for (const FieldLayout& field : kLayout) {
        if (field.offset != next)
            return false;
        next = field.end();
    }
    return true;
}
static_assert(contiguous());

// layoutOf() finds a field by its place in the table.
constexpr bool inFieldOrder()
{
    for (std::size_t i = 0; i < kLayout.size(); ++i)
        if (static_cast<std::size_t>(kLayout[i].field) != i)
            return false;
    return true;
}
// layoutOf indexes the table by enum value, so a row out of order would silently give another
// field's offset.
static_assert(inFieldOrder());
static_assert(kChannelBlockBytes == 13 && kSettingsBytes == 125);

} // namespace

const FieldLayout* fieldAt(int offset)
{
    // The end is exclusive, and a negative offset matches no field either.
    for (const FieldLayout& field : kLayout)
        if (offset >= field.offset && offset < field.end())
            return &field;
    return nullptr;
}

std::string byteName(int offset)
{
    const FieldLayout* field = fieldAt(offset);
    if (!field)
        return "offset " + std::to_string(offset);
    // Offset 31 is 16 bytes into the phones: 16 / 11 + 1 is phone 2 and 16 % 11 + 1 is digit 6.
    const int index = offset - field->offset;
    std::string name(field->name);
    if (field->field == Field::TriggerDelay)
        return name + " of channel " + std::to_string(index + 1);
    if (field->field == Field::Phone)
        return name + " " + std::to_string(index / kPhoneLength + 1) + ", digit " +
               std::to_string(index % kPhoneLength + 1);
    return name;
}

} // namespace velmora::eeprom
