#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output.h"
#include "sd_output_file.h"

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
    bool Fail(const std::string& what);

    std::string m_path;
    std::unique_ptr<SdOutputFile> m_file;  // null for standard output
    Output m_stdout;
    std::string m_error;
    bool m_failed = false;
};

}  // namespace molstruct::cli
