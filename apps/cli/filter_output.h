#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gzip_writer.h"
#include "output.h"

namespace molstruct::cli {

// Where filter writes the kept records: standard output, or a file that appears, whole, only
// when the run succeeded (the bytes go to a temporary file beside it, renamed at the end); a
// name ending in ".gz" is written gzip-compressed.
class FilterOutput {
  public:
    // Standard output when path is empty. Throws UsageError when path names one of the inputs.
    FilterOutput(const std::string& path, const std::vector<std::string>& inputs);
    ~FilterOutput();
    FilterOutput(const FilterOutput&) = delete;
    FilterOutput& operator=(const FilterOutput&) = delete;

    // False once a write failed; error() says why.
    bool Open();
    bool Write(std::string_view bytes);
    // Completes the output; false with error() set when anything failed.
    bool Close();
    const std::string& Error() const { return m_error; }

  private:
    static bool WriteFileBytes(void* self, std::string_view bytes);
    bool WritePlain(std::string_view bytes);
    bool Fail(const std::string& what);

    std::string m_path;
    std::string m_temporary;
    int m_fd = -1;
    Output m_stdout;
    std::unique_ptr<GzipWriter> m_gzip;
    std::string m_error;
    bool m_failed = false;
};

}  // namespace molstruct::cli
