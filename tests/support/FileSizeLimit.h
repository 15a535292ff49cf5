#pragma once
// While it lives, no file of this process grows beyond `limit` bytes: a write past it fails
// with EFBIG (SIGXFSZ is ignored), part of it written, as a write onto a full disk fails.
#include <csignal>
#include <sys/resource.h>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        apply(limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // The same in a child process between fork and exec (it keeps SIGXFSZ ignored across exec).
    static void applyInChild(rlim_t limit)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        apply(limit);
    }

private:
    static void apply(rlim_t limit)
    {
        rlimit lowered{};
        ::getrlimit(RLIMIT_FSIZE, &lowered);
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

} // namespace testsupport
