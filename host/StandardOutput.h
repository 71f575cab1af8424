#pragma once

#include <array>
#include <streambuf>

namespace GAME {

// The program's standard output as a stream buffer of its own, which keeps the reason the first
// failed write gave: the standard one forgets it, so that output failing long before its last
// bytes could only be told as failed, not why. Every line goes out as it is printed, to a
// terminal, a file or a pipe alike: a second signal ends the program at once, and what it had
// printed by then must be there.
class StandardOutput : public std::streambuf {
public:
    // `lineOut`, when given, is called each time a line has gone out, so that a program told to
    // end once it has said something ends right after saying it.
    explicit StandardOutput(int fd, void (*lineOut)() = nullptr);
    // The error of the first write that failed; 0 while every byte has gone out.
    int GetError() const { return error; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    // Writes out what the buffer holds; false once a write has failed.
    bool Drain();
    // The same, at the end of a line.
    bool DrainLines();

    int fd;
    void (*lineOut)();
    int error = 0;
    std::array<char, 8192> buffer{};
};

} // namespace GAME
