#pragma once

#include "kernel/WzString.h"

#include <cstdint>
#include <functional>

/// Result codes of the host's programming interface.
constexpr int kWzNormal = 5100;
constexpr int kWzError = -5001;

/// A command's channel to the user: where its messages go and how its current request behaves.
/// Text is kept until it is taken, unless a sink receives it as it is written.
class CWzUserIO
{
public:
    using Sink = std::function<void(const CWzString&)>;

    /// The request allows a temporary UCS on the face under the cursor.
    static constexpr std::uint32_t kAllowDynamicUcs = 0x200;

    void Write(const CWzString& text);
    void WriteLine(const CWzString& line) { Write(line + "\n"); }
    CWzString TakeOutput() { return std::exchange(m_output, {}); }
    void SetSink(Sink sink) { m_sink = std::move(sink); }

    std::uint32_t GetInputFlags() const { return m_inputFlags; }
    void SetInputFlags(std::uint32_t flags) { m_inputFlags = flags; }

private:
    Sink m_sink;
    CWzString m_output;
    std::uint32_t m_inputFlags = 0;
};
