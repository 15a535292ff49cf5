#include "engine/FileImage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::string fileMessage(const std::string& path, const std::string& fault)
{
    return "Soubor " + path + ": " + fault;
}

namespace {

std::string openFault(int err, bool writable)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return "soubor neexistuje";
    case EACCES:
    case EPERM:
    case EROFS:
        return writable ? "soubor nelze otevřít pro zápis (přístup odepřen)" : "soubor nelze číst (přístup odepřen)";
    case EISDIR:
        return "není to soubor, ale složka";
    default:
        return std::string(writable ? "soubor nelze otevřít pro zápis (" : "soubor nelze otevřít (") + std::strerror(err) + ")";
    }
}

} // namespace

FileImage::~FileImage()
{
    if (m_map)
        ::munmap(m_map, m_mapSize);
    if (m_fd >= 0)
        ::close(m_fd);   // also releases the flock
}

bool FileImage::open(const std::string& path, bool writable, std::string* error)
{
    m_path = path;
    m_writable = writable;
    m_fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        *error = fileMessage(path, openFault(errno, writable));
        return false;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        *error = fileMessage(path, std::string("soubor nelze číst (") + std::strerror(errno) + ")");
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = fileMessage(path, S_ISDIR(st.st_mode) ? "není to soubor, ale složka" : "není to obyčejný soubor");
        return false;
    }
    if (writable) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            *error = fileMessage(path, errno == EWOULDBLOCK ? "tabulku právě používá jiný program"
                                                            : std::string("soubor nelze zamknout (") + std::strerror(errno) + ")");
            return false;
        }
        m_buffer.resize(std::size_t(st.st_size));
        std::size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t n = ::pread(m_fd, m_buffer.data() + done, m_buffer.size() - done, off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                *error = fileMessage(path, n < 0 ? std::string("soubor nelze číst (") + std::strerror(errno) + ")"
                                                 : "soubor se při čtení zkrátil");
                return false;
            }
            done += std::size_t(n);
        }
        return true;
    }
    if (st.st_size == 0)
        return true;
    m_mapSize = std::size_t(st.st_size);
    m_map = ::mmap(nullptr, m_mapSize, PROT_READ, MAP_SHARED, m_fd, 0);
    if (m_map == MAP_FAILED) {
        m_map = nullptr;
        m_mapSize = 0;
        *error = fileMessage(path, std::string("soubor nelze načíst do paměti (") + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

std::string_view FileImage::bytes() const
{
    if (m_writable)
        return m_buffer;
    return m_map ? std::string_view(static_cast<const char*>(m_map), m_mapSize) : std::string_view();
}

namespace {
bool writeAll(int fd, const std::string& path, std::size_t offset, std::string_view bytes, std::string* error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = fileMessage(path, std::string("zápis selhal (") + std::strerror(errno) + ")");
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}
} // namespace

bool FileImage::writeFrom(std::size_t offset, const std::vector<std::string>& pieces, std::string_view tail,
                          std::string* error)
{
    // The buffer keeps what the pieces replace, so a failed write leaves it as it was.
    const std::string replaced = offset < m_buffer.size() ? m_buffer.substr(offset) : std::string();
    std::size_t total = tail.size();
    for (const std::string& piece : pieces)
        total += piece.size();
    m_buffer.resize(std::min(offset, m_buffer.size()));
    m_buffer.resize(offset, '\0');
    m_buffer.reserve(offset + total);
    for (const std::string& piece : pieces)
        m_buffer.append(piece);
    m_buffer.append(tail);
    if (!writeAll(m_fd, m_path, offset, std::string_view(m_buffer).substr(offset), error)) {
        m_buffer.resize(offset);
        m_buffer.append(replaced);
        return false;
    }
    return true;
}

bool FileImage::write(std::size_t offset, std::string_view bytes, std::string* error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = fileMessage(m_path, std::string("zápis selhal (") + std::strerror(errno) + ")");
            return false;
        }
        done += std::size_t(n);
    }
    if (m_buffer.size() < offset + bytes.size())
        m_buffer.resize(offset + bytes.size());
    std::memcpy(m_buffer.data() + offset, bytes.data(), bytes.size());
    return true;
}

bool FileImage::truncate(std::size_t size, std::string* error)
{
    if (::ftruncate(m_fd, off_t(size)) != 0) {
        *error = fileMessage(m_path, std::string("soubor nelze zkrátit (") + std::strerror(errno) + ")");
        return false;
    }
    m_buffer.resize(size);
    return true;
}

} // namespace engine
