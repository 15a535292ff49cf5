#pragma once
// The bytes of one table or memo file: a read-only memory mapping, or for a file opened for
// writing its own buffer that follows every write, so that reads see the new records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "Soubor <path>: <fault>", the form of every file message of the engine.
std::string fileMessage(const std::string& path, const std::string& fault);

class FileImage {
public:
    FileImage() = default;
    ~FileImage();
    FileImage(const FileImage&) = delete;
    FileImage& operator=(const FileImage&) = delete;

    // Read-only: O_RDONLY and mmap. Writable: O_RDWR, an exclusive flock, the bytes read in.
    bool open(const std::string& path, bool writable, std::string* error);

    std::string_view bytes() const;
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes().data()); }
    std::size_t size() const { return bytes().size(); }
    bool writable() const { return m_writable; }
    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }

    // Writable only: writes at an offset, keeping the buffer in step; the file grows as needed.
    bool write(std::size_t offset, std::string_view bytes, std::string* error);
    // Writable only: replaces everything from `offset` on by the pieces followed by `tail`, built
    // once in the buffer and written from there. On failure the buffer is as before.
    bool writeFrom(std::size_t offset, const std::vector<std::string>& pieces, std::string_view tail,
                   std::string* error);
    bool truncate(std::size_t size, std::string* error);

private:
    std::string m_path;
    int m_fd = -1;
    bool m_writable = false;
    void* m_map = nullptr;
    std::size_t m_mapSize = 0;
    std::string m_buffer;
};

} // namespace engine
