/*
 * Wraps a single std::time_t so that times compare as plain numbers; the explicit constructor
 * keeps a bare integer from being taken for a time unnoticed.
 */
#pragma once
// A point in time in whole seconds since 1970 (UTC), as the file status holds it.

#include "WinTypes.h"

#include <ctime>

class CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t t) : m_time(t) {}
    static CTime GetCurrentTime() { return CTime(std::time(nullptr)); }
    [[nodiscard]] std::time_t GetTime() const { return m_time; }
    [[nodiscard]] bool operator==(CTime o) const { return m_time == o.m_time; }
    [[nodiscard]] bool operator!=(CTime o) const { return m_time != o.m_time; }
    [[nodiscard]] bool operator<(CTime o) const { return m_time < o.m_time; }
    [[nodiscard]] bool operator>(CTime o) const { return m_time > o.m_time; }
    [[nodiscard]] bool operator<=(CTime o) const { return m_time <= o.m_time; }
    [[nodiscard]] bool operator>=(CTime o) const { return m_time >= o.m_time; }

private:
    // A default-built time equals CTime(0), so it cannot be told apart from the first second of
    // 1970.
    std::time_t m_time = 0;
};
