#pragma once
// The bytes of one table or memo file as a read-only shared memory mapping. A file opened for
// writing is written by pwrite; the mapping shows the page cache, so reads see the new bytes
// without a copy of the file in memory. Its mapping reaches past the end of the file and is
// widened when the file outgrows it.
//
// Another program may shorten or rewrite a read-only file while it is mapped (a new release of
// the lists copied over the old files). A read of a page past the new end would end the process
// with SIGBUS; instead, such a page is replaced by zeros and the image counts as lost, and
// changed() tells that the file is no longer the one that was opened.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "Soubor <path>: <fault>", the form of every file message of the engine.
std::string fileMessage(const std::string& path, const std::string& fault);
// The Czech wording of a system error number, the same whatever the operation that met it
// ("přístup odepřen", "na disku není místo" ...).
std::string systemFault(int err);

class FileImage {
public:
    FileImage() = default;
    ~FileImage();
    FileImage(const FileImage&) = delete;
    FileImage& operator=(const FileImage&) = delete;

    // Read-only: O_RDONLY and mmap. Writable: O_RDWR, an exclusive flock, mmap with room to grow.
    bool open(const std::string& path, bool writable, std::string* error);

    std::string_view bytes() const;
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes().data()); }
    std::size_t size() const { return bytes().size(); }
    bool writable() const { return m_writable; }
    // Read-only: true once a read met a page that the file no longer holds (its bytes read as
    // zeros from then on). Cheap: no system call.
    bool lost() const { return m_lost && m_lost->load(std::memory_order_acquire); }
    // Read-only: lost, or the file's length or modification time differ from what they were at
    // opening (one fstat).
    bool changed() const;
    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }

    // Writable only: writes at an offset; the file grows as needed.
    bool write(std::size_t offset, std::string_view bytes, std::string* error);
    // Writable only: writes the pieces followed by `tail` at `offset`, gathered in one system call
    // where the pieces allow. The first `skip` bytes of the pieces are left out: they are written
    // apart, later. Bytes after them are left as they are (truncate cuts them).
    bool writeFrom(std::size_t offset, const std::vector<std::string_view>& pieces, std::string_view tail,
                   std::string* error, std::size_t skip = 0);
    bool truncate(std::size_t size, std::string* error);

private:
    std::string m_path;
    int m_fd = -1;
    bool m_writable = false;
    bool map(std::size_t size, std::string* error);
    bool grown(std::size_t end, std::string* error);

    void* m_map = nullptr;
    std::size_t m_mapSize = 0;   // the mapping's length; for a writable file at least m_size
    std::size_t m_size = 0;      // the file's length
    int m_guard = -1;            // the mapping's slot among the guarded ones; -1 when not guarded
    const std::atomic<bool>* m_lost = nullptr;   // that slot's flag
    std::int64_t m_modifiedNs = 0;   // the file's modification time at opening
};

} // namespace engine
