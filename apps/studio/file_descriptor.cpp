#include "file_descriptor.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace molstruct::studio {

QString SystemErrorText(int code) {
    return QString::fromStdString(std::system_category().message(code));
}

FileDescriptor::~FileDescriptor() {
    if (IsOpen()) {
        ::close(m_fd);
    }
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        FileDescriptor old(std::exchange(m_fd, std::exchange(other.m_fd, -1)));
    }
    return *this;
}

bool FileDescriptor::Close(QString& reason) {
    const int fd = std::exchange(m_fd, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        reason = SystemErrorText(errno);
        return false;
    }
    return true;
}

DescriptorDevice::DescriptorDevice(int fd) : m_fd(fd) {
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 DescriptorDevice::readData(char*, qint64) {
    return -1;
}

// Writes at the device's position, so that a writer that seeks back gets what it expects.
qint64 DescriptorDevice::writeData(const char* data, qint64 size) {
    if (m_failed) {
        return -1;
    }
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(m_fd, data + done, static_cast<size_t>(size - done),
                                         static_cast<off_t>(pos() + done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            m_failed = true;
            setErrorString(SystemErrorText(written < 0 ? errno : EIO));
            return -1;
        }
        done += written;
    }
    return done;
}

}  // namespace molstruct::studio
