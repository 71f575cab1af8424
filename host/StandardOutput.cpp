/*
 * Buffers bytes for a file descriptor in an 8192-byte array and sends them with write(2). overflow
 * and xsputn fill the buffer and drain it when it is full. xsputn also drains at any newline, and
 * so does sync; both then call the line hook. The errno of the first failed write is kept in
 * `error`. From then on every drain writes nothing and reports failure, so later output is
 * discarded rather than retried.
 */
#include "host/StandardOutput.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace GAME {

StandardOutput::StandardOutput(int fd, void (*lineOut)()) : fd(fd), lineOut(lineOut)
{
    setp(buffer.data(), buffer.data() + buffer.size());
}

bool StandardOutput::Drain()
{
    const char* next = pbase();
    // With `error` set the loop stops at once. A failure part way leaves the rest unwritten, and
    // the buffer is still reset below.
    while (error == 0 && next < pptr()) {
        const ssize_t written = write(fd, next, static_cast<size_t>(pptr() - next));
        if (written < 0 && errno == EINTR)
            continue;
        // A regular file that takes no byte has no room for it.
        if (written <= 0)
            error = written < 0 ? errno : ENOSPC;
        else
            next += written;
    }
    // What could not go out is dropped, so that a failed output costs no more than its buffer.
    setp(buffer.data(), buffer.data() + buffer.size());
    return error == 0;
}

StandardOutput::int_type StandardOutput::overflow(int_type c)
{
    if (!Drain())
        return traits_type::eof();
    // overflow is given the character that did not fit. After a drain the buffer is empty, so
    // sputc always has room for it.
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
    // not_eof turns an EOF argument, which is a plain flush request, into a success value.
    return traits_type::not_eof(c);
}

std::streamsize StandardOutput::xsputn(const char* bytes, std::streamsize count)
{
    std::streamsize done = 0;
    while (done < count) {
        if (pptr() == epptr() && !Drain())
            return done;
        const std::streamsize room = epptr() - pptr();
        const std::streamsize part = count - done < room ? count - done : room;
        std::memcpy(pptr(), bytes + done, static_cast<size_t>(part));
        pbump(static_cast<int>(part));
        done += part;
    }
    // The newline search covers all of `bytes`, so any newline drains everything buffered,
    // including bytes after the last newline. A failed drain here reports zero characters written.
    if (std::memchr(bytes, '\n', static_cast<size_t>(count)) != nullptr && !DrainLines())
        return 0;
    return done;
}

int StandardOutput::sync()
{
    return DrainLines() ? 0 : -1;
}

bool StandardOutput::DrainLines()
{
    const bool drained = Drain();
    if (lineOut != nullptr)
        lineOut();
    return drained;
}

} // namespace GAME
