/*
 * Turns typed text into the key of a seek on a register table and puts the record pointer back
 * when nothing matches. findRecord passes its input through soughtText but does not call
 * isSeekable, so input of spaces alone reaches the seek as an empty key unless the caller has
 * tested it.
 */
#include "registers/RegisterFind.h"

#include "engine/WorkArea.h"

namespace registers {

QString soughtText(const QString& input)
{
    qsizetype begin = 0, end = input.size();
    while (begin < end && input.at(begin) == u' ')
        ++begin;
    while (end > begin && input.at(end - 1) == u' ')
        --end;

    QString result;
    result.reserve(end - begin);
    bool wordStart = true;
    for (qsizetype i = begin; i < end;) {
        // One code point at a time, so that a letter outside the BMP keeps its pair together.
        const qsizetype length = (input.at(i).isHighSurrogate() && i + 1 < end) ? 2 : 1;
        const QString character = input.mid(i, length);
        // Inner spaces are kept as typed, so " jAN  nOVÁK " becomes "Jan  Novák" with both spaces
        // between the words.
        result += wordStart ? character.toUpper() : character.toLower();
        wordStart = character == u" ";
        i += length;
    }
    return result;
}

bool isSeekable(const QString& input)
{
    for (QChar c : input)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return true;
    return false;
}

bool findRecord(engine::WorkArea& area, const QString& input, FindBy by)
{
    // Read before the seek, which may move the pointer. A 0 means that no record was current.
    const std::uint32_t remembered = area.recno();
    const bool found = area.seek(soughtText(input).toStdString(), by == FindBy::Name ? "jmeno" : "reg_cis");
    if (!found) {
        if (remembered == 0)
            area.goEof();
        else
            area.goRecord(remembered);
    }
    return found;
}

FindCaptions findCaptions(const QString& alias)
{
    const QString table = alias.toLower();
    if (table == u"stb_os_az_ap")
        return {"Jméno nebo část jména", "Archivačního číslo"};
    if (table == u"i_spravasnb_os")
        return {"Jméno nebo část jména", "Číslo svazku"};
    if (table == u"i_spravasnb_ob")
        return {"Název / Jméno", "Číslo svazku"};
    return {"Jméno nebo část jména", "Registrační číslo"};
}

} // namespace registers
