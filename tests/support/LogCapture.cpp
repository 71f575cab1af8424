/*
 * Installs an engine log sink for the capture's lifetime that appends each level and text under
 * the mutex, hands the replaced sink back on destruction, and counts the collected lines either by
 * exact match or by substring.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace GAME::Test {

// Lines told as counts are counted from the capture's start, whatever came before.
LogCapture::LogCapture()
{
    gEngine->ForgetCounts();
    previous = gEngine->SetLogSink([this](int level, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back({level, text});
    });
}

LogCapture::~LogCapture()
{
    gEngine->SetLogSink(std::move(previous));
}

size_t LogCapture::Count(int level, const std::string& text) const
{
    std::lock_guard<std::mutex> lock(mutex);
    // Both the level and the text must match, so the same text logged at another level is not
    // counted.
    return size_t(std::count(lines.begin(), lines.end(), Line{level, text}));
}

size_t LogCapture::CountContaining(const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const Line& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

} // namespace GAME::Test
