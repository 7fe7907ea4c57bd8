// How long a test waits for something that comes from a real socket or thread (a reply, a poll).
// A passing test stops waiting the moment it arrives, so the limit only has to be far longer than
// anything can take on a loaded machine running the sanitizer build: it says "never came", not
// "came late".
#pragma once

#include <chrono>

namespace dd::test {

inline constexpr std::chrono::milliseconds kReplyWait = std::chrono::seconds(60);

}  // namespace dd::test
