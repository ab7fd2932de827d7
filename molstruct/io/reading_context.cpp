/*
 * Keeps the file name and record number that each thread is reading in thread-local variables, so
 * that code without access to them can still begin its messages with the place. ReadingContext
 * objects save the previous pair and put it back, so they nest, provided they end in reverse order
 * on the thread that made them.
 */
#include "molstruct/io/reading_context.h"

#include "molstruct/io/text_encoding.h"

namespace molstruct::io {
namespace {

// What the current thread reads; the library's message sink has no context of its own.
thread_local const std::string* t_file = nullptr;
thread_local int t_record = 0;

}  // namespace

std::string MessageText(const CString& text) {
    std::string utf8 = ToUtf8(text.View());
    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ')) {
        utf8.pop_back();
    }
    return utf8;
}

ReadingContext::ReadingContext(const std::string& file, int record)
    : m_previousFile(t_file), m_previousRecord(t_record) {
    // Only the address is kept, so the string must outlive this object.
    t_file = &file;
    t_record = record;
}

ReadingContext::~ReadingContext() {
    t_file = m_previousFile;
    t_record = m_previousRecord;
}

std::string CurrentReadingPrefix() {
    return t_file != nullptr ? ReadingPrefix(*t_file, t_record) : std::string();
}

std::string ReadingPrefix(const std::string& file, int record) {
    std::string prefix = file + ": ";
    if (record > 0) {
        prefix += "record " + std::to_string(record) + ": ";
    }
    return prefix;
}

int CurrentReadingRecord() {
    return t_record;
}

}  // namespace molstruct::io
