#pragma once

#include <QIODevice>
#include <QString>

namespace molstruct::studio {

// The system's text for an errno value, such as "No space left on device".
QString SystemErrorText(int code);

// Owns an open POSIX file descriptor and closes it when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now; false, with the system's reason, when closing reports an error (some file
    // systems report a failed write only here).
    bool Close(QString& reason);

  private:
    int m_fd;
};

// A write-only device over an open file descriptor. A write puts all its bytes into the file
// or fails with the system's reason as the error string; after a failure every later write
// fails too, so a writer that goes on after an error cannot hide it.
class DescriptorDevice : public QIODevice {
  public:
    explicit DescriptorDevice(int fd);

    bool Failed() const { return m_failed; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    int m_fd;
    bool m_failed = false;
};

}  // namespace molstruct::studio
