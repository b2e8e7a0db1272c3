#pragma once
// Puts named settings back as they were when a test ends, present or absent,
// so that a test that changes them leaves no trace for the next one run in
// the same process (also when one of its assertions ends it early).

#include "Profile.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

class ScopedSettings {
public:
    struct Key {
        const char* section;
        const char* entry;
    };

    ScopedSettings(std::initializer_list<Key> keys) { Save(keys.begin(), keys.end()); }
    template <size_t N>
    explicit ScopedSettings(const Key (&keys)[N])
    {
        Save(keys, keys + N);
    }
    ~ScopedSettings()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            WriteProfileString(it->section.c_str(), it->entry.c_str(), it->present ? it->value.c_str() : nullptr);
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

private:
    void Save(const Key* first, const Key* last)
    {
        for (const Key* k = first; k != last; ++k) {
            Saved s{k->section, k->entry, false, {}};
            const CString value = GetProfileString(k->section, k->entry, kAbsent);
            s.present = value != kAbsent;
            if (s.present)
                s.value = value.GetString();
            m_saved.push_back(s);
        }
    }

    // No setting holds this, so it tells an absent entry from an empty one.
    static constexpr const char* kAbsent = "\x01<absent>\x01";
    struct Saved {
        std::string section;
        std::string entry;
        bool present;
        std::string value;
    };
    std::vector<Saved> m_saved;
};
