/*
 * Keeps a file open and shows its bytes through a shared memory mapping, while changes go through
 * the descriptor. open comes first: a writable file gets an exclusive lock and a mapping with
 * spare room, a read-only one a mapping registered in a process-wide slot table. The SIGBUS
 * handler looks up that table when a read hits a page the file has lost, puts zeros there and
 * raises the flag that lost and changed report. Writes end in grown, which raises the known length
 * and maps anew when the room runs out, so views taken from bytes before a write may no longer be
 * valid after it.
 */
#include "engine/FileImage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace engine {

std::string fileMessage(const std::string& path, const std::string& fault)
{
    return "Soubor " + path + ": " + fault;
}

// A number without a wording of its own is still reported, as text with the number in it.
std::string systemFault(int err)
{
    switch (err) {
    case ENOENT: return "soubor nebo složka neexistuje";
    case ENOTDIR: return "cesta vede přes soubor, který není složka";
    case EACCES:
    case EPERM: return "přístup odepřen";
    case EROFS: return "disk je jen pro čtení";
    case EISDIR: return "je to složka";
    case EEXIST: return "soubor už existuje";
    case ENOSPC: return "na disku není místo";
    case EDQUOT: return "překročena disková kvóta";
    case EFBIG: return "soubor by byl příliš velký";
    case EIO: return "chyba čtení nebo zápisu na disku";
    case ENAMETOOLONG: return "jméno souboru je příliš dlouhé";
    case ELOOP: return "příliš mnoho symbolických odkazů";
    case EMFILE:
    case ENFILE: return "příliš mnoho otevřených souborů";
    case ENOMEM: return "nedostatek paměti";
    case EBUSY:
    case ETXTBSY: return "soubor je právě používán";
    case EWOULDBLOCK: return "soubor právě používá jiný program";
    case EXDEV: return "soubor nelze přesunout na jiný disk";
    case ENODEV:
    case ENXIO: return "zařízení není dostupné";
    case EINVAL: return "operaci nelze se souborem provést";
    case EOVERFLOW: return "soubor je příliš velký";
    default: return "systémová chyba č. " + std::to_string(err);
    }
}

namespace {

// The read-only mappings that a SIGBUS may hit. The handler only reads the slots; they are
// filled and emptied under a mutex around mmap and munmap.
struct GuardedMapping {
    // 0 marks a free slot; a slot counts for the handler only while this is set.
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    // Set by the handler and read through FileImage::lost; guard clears it when the slot is taken
    // again.
    std::atomic<bool> lost{false};
};
constexpr int kGuardSlots = 1024;
GuardedMapping g_guarded[kGuardSlots];
std::mutex g_guardMutex;
struct sigaction g_previousBusAction;
std::uintptr_t g_pageMask = 0;

// Runs in signal context, possibly in the middle of any read, so it takes no lock and allocates
// nothing. It must not touch g_guardMutex: the interrupted thread might hold it.
void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedMapping& slot : g_guarded) {
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= end)
            continue;
        // The file was shortened under its mapping: from the page that failed to the end of the
        // mapping, zero pages take the place of the file, and the read goes on. (mmap is a plain
        // system call on Linux, safe here.)
        const std::uintptr_t page = address & ~g_pageMask;
        // The flag goes up before the zeros can be read, so a reader that checks lost after its
        // reads learns of them.
        slot.lost.store(true, std::memory_order_release);
        // MAP_FIXED replaces the pages in place, so existing pointers stay valid. With 4096-byte
        // pages a fault at 0x5123 replaces everything from 0x5000 to the end. Returning repeats
        // the read, which then finds zeros.
        if (::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            != MAP_FAILED)
            return;
        // If no zero pages could be mapped, the fault is treated like a foreign one below.
        break;
    }
    // Not one of ours: whatever handled it before does, by default the end of the process.
    if (g_previousBusAction.sa_flags & SA_SIGINFO) {
        // The SA_SIGINFO flag tells which member of the saved action is in use, and so how many
        // arguments it takes.
        if (g_previousBusAction.sa_sigaction) {
            g_previousBusAction.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_previousBusAction.sa_handler != SIG_DFL && g_previousBusAction.sa_handler != SIG_IGN) {
        g_previousBusAction.sa_handler(signal);
        return;
    }
    ::sigaction(SIGBUS, &g_previousBusAction, nullptr);   // the failing read repeats and ends the process
}

void installBusHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Has to be set before the handler is installed, which uses it to find the start of a
        // page. For 4096-byte pages the mask is 4095.
        g_pageMask = std::uintptr_t(::sysconf(_SC_PAGESIZE)) - 1;
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousBusAction);
    });
}

// Takes the first free slot and returns its index for unguard. The mutex orders the writers among
// themselves; the handler relies on the order of the stores alone.
int guard(const void* map, std::size_t size)
{
    installBusHandler();
    std::lock_guard<std::mutex> lock(g_guardMutex);
    for (int i = 0; i < kGuardSlots; ++i) {
        GuardedMapping& slot = g_guarded[i];
        if (slot.begin.load(std::memory_order_relaxed) != 0)
            continue;
        slot.lost.store(false, std::memory_order_relaxed);
        slot.end.store(reinterpret_cast<std::uintptr_t>(map) + size, std::memory_order_release);
        // begin is stored last: a handler that sees it set also sees the matching end and a
        // cleared flag.
        slot.begin.store(reinterpret_cast<std::uintptr_t>(map), std::memory_order_release);
        return i;
    }
    return -1;   // unguarded: a read past a new end then ends the process as it would anyway
}

// Must come before munmap. Otherwise the address range could go to another mapping while the slot
// still claims it, and the handler would put zero pages over foreign memory. The index -1 from a
// full table is accepted and ignored.
void unguard(int slot)
{
    if (slot < 0)
        return;
    std::lock_guard<std::mutex> lock(g_guardMutex);
    g_guarded[slot].begin.store(0, std::memory_order_release);
    g_guarded[slot].end.store(0, std::memory_order_release);
}

std::int64_t modifiedNs(const struct stat& st)
{
    // In 64 bits, nanoseconds since 1970 reach to the year 2262.
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Words the usual reasons for a failed open more plainly than systemFault, and wraps the others in
// what was attempted.
std::string openFault(int err, bool writable)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return "soubor neexistuje";
    case EISDIR:
        return "není to soubor, ale složka";
    default:
        return std::string(writable ? "soubor nelze otevřít pro zápis (" : "soubor nelze číst (") + systemFault(err) + ")";
    }
}

} // namespace

// The slot is given up first, then the mapping, then the descriptor. This also cleans up after an
// open that failed halfway.
FileImage::~FileImage()
{
    unguard(m_guard);
    if (m_map)
        ::munmap(m_map, m_mapSize);
    if (m_fd >= 0)
        ::close(m_fd);   // also releases the flock
}

// Call once per object, since m_fd is set without closing an earlier one. After a failure the
// descriptor may stay open until the destructor runs.
bool FileImage::open(const std::string& path, bool writable, std::string* error)
{
    m_path = path;
    m_writable = writable;
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; the pipe is then
    // refused as not a regular file. O_CLOEXEC keeps the descriptor, and with it the lock, out of
    // programs started later.
    m_fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        *error = fileMessage(path, openFault(errno, writable));
        return false;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        *error = fileMessage(path, "soubor nelze číst (" + systemFault(errno) + ")");
        return false;
    }
    // Opening a folder read-only succeeds, so folders have to be caught here as well.
    if (!S_ISREG(st.st_mode)) {
        *error = fileMessage(path, S_ISDIR(st.st_mode) ? "není to soubor, ale složka" : "není to obyčejný soubor");
        return false;
    }
    m_size = std::size_t(st.st_size);
    m_modifiedNs = modifiedNs(st);
    if (writable) {
        // LOCK_NB reports a lock held elsewhere at once instead of waiting for it.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            *error = fileMessage(path, errno == EWOULDBLOCK ? "tabulku právě používá jiný program"
                                                            : "soubor nelze zamknout (" + systemFault(errno) + ")");
            return false;
        }
        return grown(m_size, error);
    }
    // mmap refuses a length of 0. An empty read-only file stays unmapped, and bytes returns an
    // empty view.
    if (m_size == 0)
        return true;
    if (!map(m_size, error))
        return false;
    m_guard = guard(m_map, m_mapSize);
    // With no free slot m_lost stays null and lost is false; changed still compares the length and
    // time.
    if (m_guard >= 0)
        m_lost = &g_guarded[m_guard].lost;
    return true;
}

bool FileImage::changed() const
{
    // A writable image changes through its own writes, so the comparison with the state at opening
    // applies to read-only ones alone.
    if (m_writable || m_fd < 0)
        return false;
    if (lost())
        return true;
    struct stat st {};
    // A file that can no longer be queried counts as changed.
    if (::fstat(m_fd, &st) != 0)
        return true;
    return std::size_t(st.st_size) != m_size || modifiedNs(st) != m_modifiedNs;
}

// Drops the old mapping first, so pointers into it end here even when the new one fails. On
// failure m_map is null, which bytes and the destructor handle.
bool FileImage::map(std::size_t size, std::string* error)
{
    if (m_map)
        ::munmap(m_map, m_mapSize);
    m_map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, m_fd, 0);
    if (m_map == MAP_FAILED) {
        m_map = nullptr;
        m_mapSize = 0;
        *error = fileMessage(m_path, "soubor nelze načíst do paměti (" + systemFault(errno) + ")");
        return false;
    }
    m_mapSize = size;
    return true;
}

// A writable file's mapping covers `end` and room beyond it, so that appends seldom map anew.
// The pages past the end of the file are never read.
bool FileImage::grown(std::size_t end, std::string* error)
{
    // The length only rises here; truncate is what lowers it.
    m_size = std::max(m_size, end);
    if (m_map && m_size <= m_mapSize)
        return true;
    constexpr std::size_t least = std::size_t(1) << 20;
    // A file of 300 KB gets 1 MiB; one of 3 MiB gets 6 MiB and is mapped anew only when it passes
    // that.
    return map(std::max(least, m_size * 2), error);
}

std::string_view FileImage::bytes() const
{
    // The view ends at the file's length, so the spare room of a writable mapping stays out of
    // reach.
    return m_map ? std::string_view(static_cast<const char*>(m_map), m_size) : std::string_view();
}

namespace {

std::string writeFault(const std::string& path, int err)
{
    return fileMessage(path, "zápis selhal (" + systemFault(err) + ")");
}

} // namespace

bool FileImage::writeFrom(std::size_t offset, const std::vector<std::string_view>& pieces, std::string_view tail,
                          std::string* error, std::size_t skip)
{
    // The pieces go to the kernel as they are, without being gathered into one buffer first.
    std::vector<iovec> parts;
    parts.reserve(pieces.size() + 1);
    std::size_t total = 0;
    for (const std::string_view piece : pieces) {
        // Empty pieces would only use up places in the system call. The const_cast is needed for
        // the iovec type; pwritev only reads the bytes.
        if (!piece.empty())
            parts.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
        total += piece.size();
    }
    if (!tail.empty())
        parts.push_back(iovec{const_cast<char*>(tail.data()), tail.size()});
    total += tail.size();

    std::size_t next = 0;
    // Steps over `done` bytes of the parts.
    auto advance = [&parts, &next](std::size_t done) {
        for (std::size_t left = done; left > 0 && next < parts.size();) {
            iovec& part = parts[next];
            const std::size_t taken = std::min(left, part.iov_len);
            part.iov_base = static_cast<char*>(part.iov_base) + taken;
            part.iov_len -= taken;
            left -= taken;
            if (part.iov_len == 0)
                ++next;
        }
        while (next < parts.size() && parts[next].iov_len == 0)
            ++next;
    };
    skip = std::min(skip, total);
    // Skipped bytes move both the parts and the file position. With pieces of 10 and 20 bytes and
    // skip 15, the first part is passed over, the second starts at its byte 5, and writing begins
    // at offset + 15.
    advance(skip);
    std::size_t at = offset + skip;
    while (next < parts.size()) {
        // pwritev takes at most IOV_MAX parts, so a longer list goes out in several calls.
        const int n = int(std::min<std::size_t>(parts.size() - next, IOV_MAX));
        const ssize_t done = ::pwritev(m_fd, parts.data() + next, n, off_t(at));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0) {
            *error = writeFault(m_path, errno);
            // What was written may have lengthened the file.
            struct stat st {};
            if (::fstat(m_fd, &st) == 0 && std::size_t(st.st_size) > m_size) {
                std::string ignored;
                // Keeps m_size in step with the real file. The message of this call is dropped
                // because the failed write is the one to report.
                grown(std::size_t(st.st_size), &ignored);
            }
            return false;
        }
        at += std::size_t(done);
        // The kernel may write less than asked, even ending inside a part; the next round goes on
        // from there.
        advance(std::size_t(done));
    }
    return grown(offset + total, error);
}

// pwrite may store only part of the bytes or be interrupted, so it repeats until all are written.
bool FileImage::write(std::size_t offset, std::string_view bytes, std::string* error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = writeFault(m_path, errno);
            return false;
        }
        done += std::size_t(n);
    }
    return grown(offset + bytes.size(), error);
}

bool FileImage::truncate(std::size_t size, std::string* error)
{
    if (::ftruncate(m_fd, off_t(size)) != 0) {
        *error = fileMessage(m_path, "soubor nelze zkrátit (" + systemFault(errno) + ")");
        return false;
    }
    // The mapping keeps its length and serves later growth. Views taken earlier must not be read
    // past the new end: writable mappings have no guard slot.
    m_size = size;
    return true;
}

} // namespace engine
