#pragma once

#include <memory>
#include <string_view>

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// Molfile text in a wide-character buffer, with fields cut out by line and column and the
// entries of the first "M  CHG" and "M  RAD" lines.
class MOLSTRUCT_API CMolFile {
  public:
    CMolFile();
    CMolFile(const CMolFile& other);
    CMolFile& operator=(const CMolFile& other);
    virtual ~CMolFile();

    int SetBuffer(CString text);
    // Reads the whole file (UTF-8 path); 1 on success, 0 and no text on failure.
    int Load(CString path);
    CString GetSubString(int line, int column, int length);
    int GetNumChargedAtoms();
    int GetNumRadicals();
    int GetMCHGInfo(int entry, int* value);
    int GetMRADInfo(int entry, int* value);

  private:
    friend class CMolecule;
    friend class V2000Reader;

    // SetBuffer without the copy of the argument.
    void assignText(std::wstring_view text);
    // The text, without its terminating 0; empty when there is none.
    std::wstring_view Text() const;
    // The text from the first occurrence of tag to its end; empty when tag does not occur.
    std::wstring_view PropertyLine(std::wstring_view tag) const;
    // Entries of a property line (from its "M"): the count of columns 7-9, and entry k's
    // atom number (returned) and value.
    static int EntryCount(std::wstring_view propertyLine);
    static int EntryInfo(std::wstring_view propertyLine, int entry, int* value);

    std::unique_ptr<wchar_t[]> m_buffer;
    int m_length = 0;
};

}  // namespace molstruct
