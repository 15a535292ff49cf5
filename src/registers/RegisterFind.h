#pragma once
// The find dialog's logic: the sought text, the one seek and the return on no match.
#include <QString>

namespace engine { class WorkArea; }

namespace registers {

// Leading and trailing spaces removed; the first character of each word in capitals and every
// other one in lower case. Only a space starts a word ("jan-novák" -> "Jan-novák").
QString soughtText(const QString& input);

// Whether the text may be sought: at least one character other than spaces, tabs and line breaks.
bool isSeekable(const QString& input);

enum class FindBy { Name, Number };   // tag jmeno, tag reg_cis

// One seek on the tag for this seek only. On a match the pointer stands on the first matching
// record; otherwise it goes back to the record that was current, or past the last record when
// it stood there.
bool findRecord(engine::WorkArea& area, const QString& input, FindBy by);

struct FindCaptions {
    QString byName;
    QString byNumber;
};
// The option captions for the selected table's alias (any case).
FindCaptions findCaptions(const QString& alias);

} // namespace registers
