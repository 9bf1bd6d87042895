#pragma once

#include "BlockScan.h"
#include "GrafokError.h"
#include "KernelChoice.h"
#include "LineFeeds.h"
#include "TextBytes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace grafok {

// Where an integer reader gets its bytes.  read() returns 0 at the end and
// throws GrafokError on a failure.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual std::size_t read(char *buffer, std::size_t size) = 0;
};

class MemorySource : public ByteSource
{
public:
    explicit MemorySource(std::string_view bytes)
        : m_bytes(bytes)
    {
    }
    std::size_t read(char *buffer, std::size_t size) override;

private:
    std::string_view m_bytes;
};

// A regular file opened for reading and held under a shared advisory lock
// until destroyed: other readers may read it meanwhile, a SaveFile (which
// locks exclusively) may not replace it, and a file held by a save cannot
// be opened.  Throws GrafokError with the user's message.
class InputFile : public ByteSource
{
public:
    explicit InputFile(const std::string &path);
    ~InputFile() override;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    std::size_t read(char *buffer, std::size_t size) override;

private:
    std::string m_path;
    int m_fd = -1;
};

// Reads the integers of an integer text file: control characters and blanks
// between values are skipped across lines, Ctrl-Z or the end of the bytes
// ends the file (missing values read as 0), tokens longer than 255
// characters are cut, and a token that is not a number fails with
// "Invalid input" (InvalidInputError, which tells where the token begins).
class IntReader
{
public:
    // readValues() takes whole blocks of bytes with the kernel chosen for
    // the processor, or with `kernel`, which the processor must have.  All
    // read exactly the same values; tests compare them.
    explicit IntReader(ByteSource &source, blocks::Kernel kernel = blocks::chosenKernel());

    std::int32_t readInt()
    {
        // Most values are short plain decimals well inside the buffer: read
        // them here, and leave everything else to the full rule.
        const char *p = m_pos;
        if (m_end - p > 64 && !m_ended) {
            const char *stop = m_end - 32;
            while (p != stop && isSeparator(static_cast<unsigned char>(*p)) && *p != kCtrlZ)
                ++p;
            if (p != stop) {
                unsigned digit = unsigned(*p) - '0';
                if (digit < 10) {
                    std::uint32_t value = digit;
                    const char *q = p + 1;
                    for (int k = 0; k < 8; ++k, ++q) {
                        digit = unsigned(*q) - '0';
                        if (digit >= 10)
                            break;
                        value = value * 10 + digit;
                    }
                    if (isSeparator(static_cast<unsigned char>(*q))) {
                        m_pos = q;
                        return std::int32_t(value);
                    }
                }
            }
        }
        return readIntSlow();
    }
    // Where readValues() puts its values and how far it got.  `done` and
    // `column` are kept up to date, so that after an "Invalid input" the
    // caller still knows which values were read.
    struct ValueRun
    {
        std::int32_t *out = nullptr;
        std::size_t count = 0;
        std::size_t rowLength = 1; // the line is ended after each row's last value
        std::size_t column = 0;    // values of the current row read so far
        std::size_t done = 0;      // values put into out
    };
    // Reads the run's values exactly as readInt() and endLine() would, but
    // many bytes at a time.  Returns false when the file ended first: the
    // values not read would all be 0.
    bool readValues(ValueRun &run);

    // Skips the rest of the current line, its line end included.
    void endLine();
    // True once the file has ended (its last byte or a Ctrl-Z was met):
    // every later read gives 0.
    bool atEnd() const { return m_ended || (m_sourceDone && m_pos == m_end); }
    std::int64_t bytesConsumed() const { return m_consumed + (m_pos - m_begin); }
    // Skips the separators before the next token and tells where it begins
    // (where the file ends, when no token follows); reads nothing more.
    FilePlace nextTokenPlace();

private:
    std::int32_t readIntSlow();
    void scanBlocks(ValueRun &run);
    // Makes at least `want` bytes available unless the source ends first;
    // returns how many are available.
    std::size_t ensure(std::size_t want);
    // Where the byte at `at`, in the buffer, stands in the file.
    FilePlace placeOf(const char *at) const;
    // Counts the line ends of the bytes before m_pos, which a refill drops.
    void noteLinesDropped();

    ByteSource &m_source;
    // Not zero-filled: only the bytes a read filled are ever looked at, so
    // a small file touches a page of it, not all of it.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    const char *m_begin = nullptr;
    const char *m_pos = nullptr;
    const char *m_end = nullptr;
    std::int64_t m_consumed = 0;
    // The line ends among the bytes consumed before m_begin, counted when a
    // refill drops them, and where the last of those lines begins: a place
    // costs nothing until it is asked for.
    std::int64_t m_linesBefore = 0;
    std::int64_t m_lineStartBefore = 0;
    bool m_sourceDone = false;
    bool m_ended = false; // a Ctrl-Z was met
    blocks::ScanBlocks m_scanBlocks;
    // With the same kernel: a refill counts the megabyte it drops, which a
    // byte at a time would slow a big load by a third.
    blocks::CountLineFeeds m_countLineFeeds;
};

// Replaces the file at `path` as a whole: the bytes go to a temporary file
// beside it, which takes the chosen name only in commit(), after everything
// was written and flushed.  Until then the former file is untouched; an
// uncommitted SaveFile removes its temporary file.  The chosen file, when it
// exists, is held under an exclusive advisory lock meanwhile and its
// permissions carry over.
class SaveFile
{
public:
    explicit SaveFile(const std::string &path);
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    void write(const char *data, std::size_t size);
    void commit();

private:
    void discard();

    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
    int m_lockFd = -1;
};

// Formats an integer text file into a large buffer that goes to a SaveFile
// in big pieces.  Lines end in CR LF.
class IntWriter
{
public:
    explicit IntWriter(SaveFile &file);

    void writeInt(std::int32_t value);
    void writeBlank() { put(' '); }
    void writeBytes(std::string_view text);
    void endLine()
    {
        put('\r');
        put('\n');
    }
    // Hands what is buffered to the file.
    void flush();

private:
    void put(char c)
    {
        if (m_length == kChunk)
            flush();
        m_buffer[m_length++] = c;
    }

    static constexpr std::size_t kChunk = 1 << 20;
    SaveFile &m_file;
    std::vector<char> m_buffer;
    std::size_t m_length = 0;
};

} // namespace grafok
