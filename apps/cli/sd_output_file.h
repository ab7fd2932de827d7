#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace molstruct::cli {

// An output file written as a stream: the bytes go to a new file in the same folder, gzip
// compressed when the name ends in ".gz", which takes the name only at Commit, so that a
// failed run never leaves a torn file in its place.
class SdOutputFile {
  public:
    // Throws std::runtime_error naming the path when the new file cannot be made.
    explicit SdOutputFile(const std::string& path);
    ~SdOutputFile();
    SdOutputFile(const SdOutputFile&) = delete;
    SdOutputFile& operator=(const SdOutputFile&) = delete;

    // False once a write failed (see Commit).
    bool Write(std::string_view bytes);
    // Finishes the file and gives it its name; false, with "PATH: reason" in error, when any
    // write or the renaming failed, and the new file is then gone.
    bool Commit(std::string& error);

  private:
    struct Stream;
    std::string m_path;
    std::string m_temporary;
    std::unique_ptr<Stream> m_stream;
    int m_error = 0;
};

// Whether the two paths name the same file (an existing one, through links too).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace molstruct::cli
