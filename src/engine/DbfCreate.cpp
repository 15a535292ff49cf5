// New table files: create and copy. Both write the whole file beside its place and rename it
// there, so that a reader finds the old file or the new one, never half of one.
#include "engine/DbfTable.h"

#include "engine/DbfTableImpl.h"
#include "engine/FieldCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

using namespace dbf;

namespace {

// Writes a whole file beside its place and renames it there, so a reader sees the old file or
// the new one, never half of one.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    // The temporary name lies in the target's own folder because rename cannot cross file systems.
    // O_TRUNC clears whatever an interrupted run left there.
    const std::string tmp = path + ".tmp~";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = fileMessage(path, "soubor nelze vytvořit (" + systemFault(errno) + ")");
        return false;
    }
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from `done`; a call interrupted
    // by a signal is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = fileMessage(path, "zápis selhal (" + systemFault(errno) + ")");
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += std::size_t(n);
    }
    // On disk before the rename, or a crash could leave the new name on an empty file.
    const bool synced = ::fsync(fd) == 0;
    // Saved at once because close may overwrite errno. The message below uses this value when
    // fsync failed and close's own errno otherwise.
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        *error = fileMessage(path, "zápis selhal (" + systemFault(synced ? errno : syncError) + ")");
        ::unlink(tmp.c_str());
        return false;
    }
    // Until this call succeeds the file at `path` is untouched, which is why each failure above
    // needs to remove only the temporary file.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        *error = fileMessage(path, "soubor nelze nahradit (" + systemFault(errno) + ")");
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

// A file that another program holds for writing must not be replaced under it.
class ReplaceGuard {
public:
    // The lock lasts as long as the descriptor, so the guard must stay in scope until the rename
    // is done. O_NONBLOCK keeps the open from waiting when the path is a pipe.
    bool acquire(const std::string& path, std::string* error)
    {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_fd < 0)
            return true;   // nothing there yet
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            *error = fileMessage(path, "tabulku právě používá jiný program");
            return false;
        }
        return true;
    }
    ~ReplaceGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    int m_fd = -1;
};

// Ten characters leave a zero byte in the 11-byte name slot. Refusing a leading underscore also
// keeps callers' fields apart from the _NullFlags column that create adds itself.
bool validFieldName(const std::string& name)
{
    if (name.empty() || name.size() > 10 || (name[0] >= '0' && name[0] <= '9') || name[0] == '_')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

// Checks every field and lays out the header in memory before touching the disk, so a refused
// specification leaves existing files alone. An existing table at `path` is replaced by an empty
// one. On success the new file is opened again through the normal reader.
std::unique_ptr<DbfTable> DbfTable::create(const std::string& path, const std::vector<FieldSpec>& specs,
                                           std::string* error, std::uint8_t version)
{
    std::string ignored;
    if (!error)
        error = &ignored;
    Variant variant;
    if (!knownVersion(version, &variant) || version == 0x83 || version == 0x8B) {
        *error = fileMessage(path, "tabulku druhu " + hexByte(version) + " nelze vytvořit");
        return nullptr;
    }
    if (specs.empty() || specs.size() > 255) {
        *error = fileMessage(path, "tabulka musí mít 1 až 255 polí");
        return nullptr;
    }

    struct Planned {
        std::string name;
        char type;
        std::uint16_t length;
        std::uint8_t decimals;
        std::uint8_t flags;
    };
    std::vector<Planned> planned;
    int bits = 0;
    bool hasMemo = false;
    for (const auto& s : specs) {
        std::string name = s.name;
        // Upper-casing comes before the duplicate check, so "Name" and "NAME" count as the same
        // field.
        for (auto& c : name)
            c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (!validFieldName(name)) {
            *error = fileMessage(path, "pole \"" + s.name + "\" má nepřípustné jméno");
            return nullptr;
        }
        for (const auto& p : planned)
            if (p.name == name) {
                *error = fileMessage(path, "pole " + name + " je uvedeno dvakrát");
                return nullptr;
            }
        std::uint16_t length = s.length;
        // Types with a fixed width ignore the length in the specification; only C, V, N and F use
        // it. A memo field is 4 bytes wide in the Visual variant and 10 in the Classic one.
        switch (s.type) {
        case 'D': case 'Y': case 'T': case 'B': length = 8; break;
        case 'L': length = 1; break;
        case 'I': length = 4; break;
        case 'M': length = variant == Variant::Visual ? 4 : 10; hasMemo = true; break;
        case 'C': case 'V':
            if (length < 1 || length > 254) {
                *error = fileMessage(path, "pole " + name + " musí být široké 1 až 254 znaků");
                return nullptr;
            }
            break;
        case 'N': case 'F':
            // Decimals need two more places, for the point and a digit before it: width 4 with 2
            // decimals passes (2 + 2 = 4), width 3 with 2 does not. Zero decimals need no extra
            // room.
            if (length < 1 || length > 20 || s.decimals + (s.decimals ? 2 : 0) > length) {
                *error = fileMessage(path, "pole " + name + " má nepřípustnou šířku nebo počet desetinných míst");
                return nullptr;
            }
            break;
        default:
            *error = fileMessage(path, "pole " + name + ": typ " + typeText(s.type) + " nelze vytvořit");
            return nullptr;
        }
        if (variant == Variant::Classic && (s.nullable || s.type == 'V' || s.type == 'I' || s.type == 'Y'
                                            || s.type == 'T' || s.type == 'B')) {
            *error = fileMessage(path, "pole " + name + ": tabulka druhu " + hexByte(version) + " takové pole nemá");
            return nullptr;
        }
        if (version == 0x03 && s.type == 'M') {
            *error = fileMessage(path, "tabulka druhu 0x03 nemá soubor memo");
            return nullptr;
        }
        // A V field takes one bit in the null flags and a nullable field takes one, so a nullable
        // V field takes two.
        if (s.type == 'V')
            ++bits;
        if (s.nullable)
            ++bits;
        planned.push_back({name, s.type, length, (s.type == 'N' || s.type == 'F' || s.type == 'B') ? s.decimals : std::uint8_t(0),
                           std::uint8_t(s.nullable ? kFieldFlagNullable : 0)});
    }
    // The bits are rounded up to whole bytes: 8 bits need 1 byte, 9 need (9 + 7) / 8 = 2. The
    // column goes last, so the callers' fields keep their order and offsets.
    if (bits > 0)
        planned.push_back({std::string(kNullFlagsName), kNullFlagsType, std::uint16_t((bits + 7) / 8), 0,
                           std::uint8_t(kFieldFlagSystem | kFieldFlagBinary)});

    // Starts at 1 for the deletion mark that precedes the fields in each record.
    std::uint32_t recordLength = 1;
    for (const auto& p : planned)
        recordLength += p.length;
    // The record length is stored in a two-byte slot, and writeLE would silently drop higher bits.
    if (recordLength > 65500) {
        *error = fileMessage(path, "věta by byla delší než 65500 bajtů");
        return nullptr;
    }
    // Three fields in the Visual variant give 32 + 3 * 32 + 1 + 263 = 392 bytes; in the Classic
    // variant they give 129.
    const std::size_t headerLength = kHeaderSize + planned.size() * kDescriptorSize + 1
                                     + (variant == Variant::Visual ? kBacklinkSize : 0);
    // The zero fill matters: it pads the field names and leaves the reserved bytes and the
    // backlink empty. The one byte beyond the header holds the end-of-file mark.
    std::string bytes(headerLength + 1, '\0');
    auto* h = reinterpret_cast<unsigned char*>(bytes.data());
    const codec::CivilDate now = codec::today();
    writeLE(h, kVersion, version);
    h[kUpdateDate.offset] = static_cast<unsigned char>(now.year - 1900);
    h[kUpdateDate.offset + 1] = static_cast<unsigned char>(now.month);
    h[kUpdateDate.offset + 2] = static_cast<unsigned char>(now.day);
    writeLE(h, kRecordCount, 0);
    writeLE(h, kHeaderLength, std::uint32_t(headerLength));
    writeLE(h, kRecordLength, recordLength);
    writeLE(h, kTableFlags, hasMemo && variant == Variant::Visual ? kFlagHasMemo : 0);
    writeLE(h, kCodePageMark, CodePage::windows1250().mark());
    // Offset of a field within the record, past the deletion mark: a 10-byte first field lies at 1
    // and the next at 11. It is stored only in Visual descriptors.
    std::uint32_t offset = 1;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        unsigned char* desc = h + kHeaderSize + i * kDescriptorSize;
        std::memcpy(desc + kFieldName.offset, planned[i].name.data(), planned[i].name.size());
        desc[kFieldType.offset] = static_cast<unsigned char>(planned[i].type);
        if (variant == Variant::Visual)
            writeLE(desc, kFieldDisplacement, offset);
        desc[kFieldLength.offset] = static_cast<unsigned char>(planned[i].length);
        desc[kFieldDecimals.offset] = planned[i].decimals;
        desc[kFieldFlags.offset] = planned[i].flags;
        offset += planned[i].length;
    }
    h[kHeaderSize + planned.size() * kDescriptorSize] = kHeaderEnd;
    h[headerLength] = kFileEnd;

    // The lock belongs to the file that was opened, not to its name. After the rename `path` names
    // a different file, so this guard does not stand in the way of the open at the end.
    ReplaceGuard guard;
    if (!guard.acquire(path, error))
        return nullptr;
    // The memo goes first, so a new table that needs one never appears without it, and a failed
    // memo write leaves the table file as it was.
    if (hasMemo && !writeFileAtomically(MemoFile::pathFor(path, MemoKind::Fpt), MemoFile::emptyFpt(64), error))
        return nullptr;
    if (!writeFileAtomically(path, bytes, error))
        return nullptr;
    return open(path, Mode::ExclusiveWrite, error);
}

// Copies header and records as raw bytes without decoding them, so deleted rows, field layout and
// code page mark carry over unchanged.
bool DbfTable::copy(const std::string& sourcePath, const std::string& targetPath, std::string* error)
{
    std::string ignored;
    if (!error)
        error = &ignored;
    const auto source = open(sourcePath, Mode::ReadOnly, error);
    if (!source)
        return false;
    const Impl& s = *source->d;
    // Widened before multiplying, since count times record length can exceed 32 bits: 3,000,000
    // records of 2,000 bytes make 6,000,000,000.
    const std::size_t dataLength = std::size_t(s.count) * s.recordLength;
    // Cuts off whatever follows the last counted record; a fresh end mark is added instead.
    std::string bytes(s.file.bytes().substr(0, s.headerLength + dataLength));
    bytes += char(kFileEnd);
    auto* h = reinterpret_cast<unsigned char*>(bytes.data());
    // The copy has no structural index file beside it, so it must not claim one.
    h[kTableFlags.offset] = static_cast<unsigned char>(h[kTableFlags.offset] & ~kFlagStructuralIndex);
    // Written from the same count that set the length of the copy, so header and data agree.
    writeLE(h, kRecordCount, s.count);

    ReplaceGuard guard;
    if (!guard.acquire(targetPath, error))
        return false;
    // The memo file is copied whole, so the block references inside the copied records still hold.
    // Its kind decides the file name that goes with the target.
    if (s.memo && !writeFileAtomically(MemoFile::pathFor(targetPath, s.memo->kind()), s.memo->bytes(), error))
        return false;
    return writeFileAtomically(targetPath, bytes, error);
}

} // namespace engine
