#pragma once
// One small reader and one small writer per fixed-width field type (C N F D L I Y T B):
// the stored bytes of a field to the Value forms and back. Memo and variable-length fields
// need the table (memo file, null flags) and live in DbfTable.
#include "engine/CodePage.h"
#include "engine/Field.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::codec {

bool isFixedType(char type);

// Reads a field's stored bytes. On a fault (an impossible date ...) returns false with *fault.
bool read(char type, std::string_view stored, const CodePage& codePage, std::string& text, std::string* fault);

// Writes text into a field's bytes (`out` holds field.length bytes). Returns false with *fault
// when the text does not fit or is no value of the type; `out` is then unchanged.
bool write(const FieldDescriptor& field, std::string_view text, const CodePage& codePage, char* out, std::string* fault);

// The stored bytes of an empty value.
void blank(const FieldDescriptor& field, char* out);

// Helpers the table needs as well.
std::string_view withoutPadding(std::string_view s);   // trailing blanks and NULs
std::string_view trimmedPadding(std::string_view s);   // on both sides
std::string hexText(std::string_view bytes);
struct CivilDate {
    int year, month, day;
};
CivilDate today();

} // namespace engine::codec
