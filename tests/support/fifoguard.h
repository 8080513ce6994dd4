#pragma once
// Named pipes for the tests of files that are not regular files. A reader that wrongly opens such a pipe
// blocks for ever; the guard opens the pipe's other end after a while and closes it, so the reader gets
// end-of-file and the fault shows as a failed check instead of a hung test. Any other path is left alone.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvo {

inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

class FifoGuard
{
public:
    explicit FifoGuard(const QString &path, std::chrono::milliseconds delay = std::chrono::seconds(5))
        : m_path(QFile::encodeName(path)), m_thread([this, delay] { run(delay); })
    {
    }
    ~FifoGuard()
    {
        m_stop = true;
        m_thread.join();
    }
    FifoGuard(const FifoGuard &) = delete;
    FifoGuard &operator=(const FifoGuard &) = delete;

    // A reader was found blocked on the pipe and released.
    bool released() const { return m_released; }

private:
    void run(std::chrono::milliseconds delay)
    {
        const auto deadline = std::chrono::steady_clock::now() + delay;
        while (!m_stop) {
            struct stat st;
            if (std::chrono::steady_clock::now() >= deadline && ::stat(m_path.constData(), &st) == 0 &&
                S_ISFIFO(st.st_mode)) {
                // Succeeds only while a reader has the pipe open.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    m_released = true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

} // namespace pelvo
