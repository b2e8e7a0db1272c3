#include "Profile.h"

#include "CFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
int g_nFlushDelayMs = 1000;
const char kLineBreakMarker[] = "YxYxYxXxXxXx";

int g_nNewShell = 1;

// Case folding of code page 1252 letters, as the profile's name matching.
char FoldCp1252(char c)
{
    const BYTE b = BYTE(c);
    if (b >= 'A' && b <= 'Z')
        return char(b + 0x20);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return char(b + 0x20);
    if (b == 0x8A || b == 0x8C || b == 0x8E)
        return char(b + 0x10);
    if (b == 0x9F)
        return char(0xFF);
    return c;
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCp1252(a[i]) != FoldCp1252(b[i]))
            return false;
    }
    return true;
}

// The file's text form. A name or value is written as it stands unless it
// could not be read back exactly that way (a line break, blanks at either
// end, a leading quotation mark, or a character that would end it); then it
// is written in quotation marks with backslash escapes. So hand-written
// files read naturally: "Artwork=c:\vellumore\art" keeps its backslashes.
std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\0') {
            out += "\\x00";
        } else {
            out += c;
        }
    }
    return out + '"';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether the text must be quoted; enders are the characters that end it
// in its place ('=' for a key, ']' for a section name).
bool NeedsQuotes(const std::string& s, const char* enders)
{
    if (s.empty())
        return false;
    if (IsBlank(s.front()) || IsBlank(s.back()) || s.front() == '"')
        return true;
    for (const char c : s) {
        if (c == '\n' || c == '\r' || c == '\0' || std::strchr(enders, c))
            return true;
    }
    return false;
}

std::string FileForm(const std::string& s, const char* enders)
{
    return NeedsQuotes(s, enders) ? Quote(s) : s;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads a quoted text starting at s[i] == '"'; i ends after the closing
// mark, and closed tells whether there was one.
std::string Unquote(const std::string& s, size_t& i, bool& closed)
{
    std::string out;
    closed = false;
    for (++i; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            ++i;
            closed = true;
            return out;
        }
        if (c != '\\' || i + 1 == s.size()) {
            out += c;
            continue;
        }
        const char e = s[++i];
        if (e == 'n') {
            out += '\n';
        } else if (e == 'r') {
            out += '\r';
        } else if (e == 'x' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            out += char(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += e;
        }
    }
    return out;
}

// A name or value as the file holds it: quoted, or taken as it stands.
std::string FromFileForm(const std::string& text)
{
    if (text.size() >= 2 && text.front() == '"') {
        size_t i = 0;
        bool closed = false;
        std::string out = Unquote(text, i, closed);
        if (closed && i == text.size())
            return out;
    }
    return text;
}

// A key must also not look like a section or a comment.
std::string KeyForm(const std::string& key)
{
    if (!key.empty() && (key[0] == '[' || key[0] == ';' || key[0] == '#'))
        return Quote(key);
    return FileForm(key, "=");
}

std::string TrimBlanks(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The file is UTF-8; the program's texts are code page 1252, converted here
// at the store's edge.
std::string ToFileText(const std::string& cp1252)
{
    return CString(cp1252).ToQString().toUtf8().toStdString();
}

std::string FromFileText(const std::string& utf8)
{
    return CString::FromQString(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))).str();
}

// Whether the bytes are UTF-8 as written (shortest forms, no surrogates, at
// most U+10FFFF). A file that is not was written in code page 1252 by an
// earlier version, or by hand in an editor of that code page.
bool IsUtf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t more = 0;
        unsigned lowest = 0;
        unsigned cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            lowest = 0x80;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            lowest = 0x800;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            lowest = 0x10000;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i <= more)
            return false;
        for (size_t k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

// One line of a section: a setting, or a line the store keeps as the file
// had it (a comment, a blank line, anything it cannot read as a setting).
// A setting read from the file keeps its line until its value changes, so
// that what a hand-edited file says is written back as it was.
struct Entry {
    std::string key;   // code page 1252
    std::string value; // code page 1252
    std::string line;  // the file's own line (UTF-8), or empty: written from key and value
    bool bKept = false; // a kept line, no setting
};

struct Section {
    std::string name;   // code page 1252
    std::string header; // the file's own section line (UTF-8), or empty
    std::vector<Entry> entries;
    bool bPreamble = false; // the lines before the first section line
};

class ProfileStore {
public:
    ~ProfileStore()
    {
        Flush();
        delete m_pTimer;
    }

    // The first setting of the name in the first section of the name that
    // holds it, as the file reads from the top.
    const std::string* Find(const std::string& section, const std::string& key)
    {
        Load();
        return FindLoaded(section, key);
    }

    // The same for names as the caller holds them, answered from what this
    // name pair found last while the settings have not changed since: a
    // setting read for every element of every frame costs no search.
    const std::string* FindCached(LPCSTR section, LPCSTR key)
    {
        Load();
        const char* s = section ? section : "";
        const char* k = key ? key : "";
        Lookup& slot = m_lookups[(std::hash<const void*>()(s) * 31 + std::hash<const void*>()(k)) % kLookups];
        if (slot.generation != m_generation || slot.section != s || slot.key != k) {
            slot.section = s;
            slot.key = k;
            slot.value = FindLoaded(slot.section, slot.key);
            slot.generation = m_generation;
        }
        return slot.value;
    }

    const std::string* FindLoaded(const std::string& section, const std::string& key)
    {
        for (Section& s : m_sections) {
            if (!IsNamed(s, section))
                continue;
            if (Entry* e = FindEntry(s, key))
                return &e->value;
        }
        return nullptr;
    }

    void Set(const std::string& section, const std::string& key, const std::string& value)
    {
        Load();
        Section* first = nullptr;
        for (Section& s : m_sections) {
            if (!IsNamed(s, section))
                continue;
            if (!first)
                first = &s;
            if (Entry* e = FindEntry(s, key)) {
                if (e->value == value)
                    return;
                e->value = value;
                e->line.clear();
                Changed();
                return;
            }
        }
        if (!first) {
            m_sections.push_back({section, {}, {}, false});
            first = &m_sections.back();
        }
        // After the section's last setting; in a section of none, before
        // the blank lines that part it from the next.
        auto& entries = first->entries;
        auto at = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (!it->bKept)
                at = it + 1;
        }
        if (at == entries.end()) {
            while (at != entries.begin() && (at - 1)->bKept && TrimBlanks((at - 1)->line).empty())
                --at;
        }
        entries.insert(at, Entry{key, value, {}, false});
        Changed();
    }

    // Every copy of the setting goes, so that none shows through afterwards.
    void RemoveKey(const std::string& section, const std::string& key)
    {
        Load();
        bool removed = false;
        for (Section& s : m_sections) {
            if (!IsNamed(s, section))
                continue;
            for (auto it = s.entries.begin(); it != s.entries.end();) {
                if (!it->bKept && SameName(it->key, key)) {
                    it = s.entries.erase(it);
                    removed = true;
                } else {
                    ++it;
                }
            }
        }
        if (removed)
            Changed();
    }

    void RemoveSection(const std::string& section)
    {
        Load();
        bool removed = false;
        for (auto it = m_sections.begin(); it != m_sections.end();) {
            if (IsNamed(*it, section)) {
                it = m_sections.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
        if (removed)
            Changed();
    }

    bool Flush()
    {
        if (m_pTimer)
            m_pTimer->stop();
        if (!m_bDirty)
            return true;
        // Values set and set back since the last write (a flag a render
        // raises and lowers) leave the file as it is.
        std::string text = Serialize();
        if (text == m_onDisk) {
            m_bDirty = false;
            return true;
        }
        if (!AfxWriteLinuxFileAtomic(m_path, QByteArray::fromStdString(text)))
            return false;
        m_onDisk = std::move(text);
        m_bDirty = false;
        return true;
    }

    void Close()
    {
        Flush();
        m_sections.clear();
        ++m_generation;
        m_bDirty = false;
        m_bLoaded = false;
    }

    // A new location takes effect at the next access.
    void Relocate()
    {
        if (m_bLoaded)
            Close();
    }

    QString Path()
    {
        return m_bLoaded ? m_path : CurrentLocation();
    }

    std::string m_appName = "Vellumore";
    std::string m_company = "Vellumore";
    std::string m_iniName;

private:
    QString CurrentLocation() const
    {
        QString folder = qEnvironmentVariable("VELLUMORE_CONFIG_DIR");
        if (folder.isEmpty()) {
            QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
            if (base.isEmpty())
                base = QDir::homePath() + QStringLiteral("/.config");
            folder = base + QLatin1Char('/') + CString(m_company.c_str()).ToQString();
        }
        const std::string file = m_iniName.empty() ? m_appName + ".ini" : m_iniName;
        return folder + QLatin1Char('/') + CString(file.c_str()).ToQString();
    }

    static bool IsNamed(const Section& s, const std::string& name)
    {
        return !s.bPreamble && SameName(s.name, name);
    }

    static Entry* FindEntry(Section& s, const std::string& key)
    {
        for (Entry& e : s.entries) {
            if (!e.bKept && SameName(e.key, key))
                return &e;
        }
        return nullptr;
    }

    void Load()
    {
        if (m_bLoaded)
            return;
        ++m_generation;
        m_bLoaded = true;
        m_bDirty = false;
        m_sections.clear();
        m_onDisk.clear();
        m_path = CurrentLocation();
        // The folder is made when the store is first used, not when it is
        // written: a write at exit must not bring back a folder that was
        // removed meanwhile.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        Parse(file.readAll().toStdString());
        m_onDisk = Serialize();
    }

    void Parse(std::string text)
    {
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            text.erase(0, 3);
        const bool utf8 = IsUtf8(text);
        m_sections.push_back({{}, {}, {}, true});
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (utf8)
                ParseLine(FromFileText(line), line);
            else
                ParseLine(line, ToFileText(line));
        }
        if (m_sections.front().entries.empty())
            m_sections.erase(m_sections.begin());
    }

    // The line in code page 1252 and as the file form (UTF-8) written back.
    void ParseLine(const std::string& line, const std::string& fileLine)
    {
        Section& current = m_sections.back();
        const std::string trimmed = TrimBlanks(line);
        auto keep = [&] { current.entries.push_back(Entry{{}, {}, fileLine, true}); };
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            return keep();
        if (trimmed[0] == '[' && trimmed.back() == ']') {
            const std::string name = FromFileForm(TrimBlanks(trimmed.substr(1, trimmed.size() - 2)));
            m_sections.push_back({name, fileLine, {}, false});
            return;
        }
        if (current.bPreamble)
            return keep();
        std::string key;
        size_t eq;
        if (trimmed[0] == '"') {
            size_t i = 0;
            bool closed = false;
            key = Unquote(trimmed, i, closed);
            while (i < trimmed.size() && IsBlank(trimmed[i]))
                ++i;
            if (i >= trimmed.size() || trimmed[i] != '=')
                return keep();
            eq = i;
        } else {
            eq = trimmed.find('=');
            if (eq == std::string::npos)
                return keep();
            key = TrimBlanks(trimmed.substr(0, eq));
        }
        // A second copy of a key stays in the file; the first holds.
        current.entries.push_back(Entry{key, FromFileForm(TrimBlanks(trimmed.substr(eq + 1))), fileLine, false});
    }

    std::string Serialize() const
    {
        std::string out;
        for (const Section& s : m_sections) {
            if (s.entries.empty() && s.header.empty())
                continue;
            if (!s.bPreamble) {
                // Sections the program made are parted by a blank line.
                const bool parted = out.empty() || (out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") == 0);
                if (s.header.empty() && !parted)
                    out += '\n';
                out += (s.header.empty() ? ToFileText("[" + FileForm(s.name, "]") + "]") : s.header) + '\n';
            }
            for (const Entry& e : s.entries) {
                if (!e.line.empty() || e.bKept)
                    out += e.line + '\n';
                else
                    out += ToFileText(KeyForm(e.key) + "=" + FileForm(e.value, "")) + '\n';
            }
        }
        return out;
    }

    void Changed()
    {
        ++m_generation;
        m_bDirty = true;
        ScheduleFlush();
    }

    // About a second after the last change, when the event loop of the
    // application's thread runs; otherwise at the latest when it ends.
    void ScheduleFlush()
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return;
        if (!m_pTimer) {
            m_pTimer = new QTimer;
            m_pTimer->setSingleShot(true);
            m_pTimer->setInterval(g_nFlushDelayMs);
            QObject::connect(m_pTimer, &QTimer::timeout, [this] { Flush(); });
            QObject::connect(app, &QCoreApplication::aboutToQuit, m_pTimer, [this] { Flush(); });
            QObject::connect(app, &QObject::destroyed, [this] {
                Flush();
                delete m_pTimer;
                m_pTimer = nullptr;
            });
        }
        m_pTimer->start(g_nFlushDelayMs);
    }

    // A name pair's last answer, good while the settings stay as they were
    // (every change counts a new generation).
    struct Lookup {
        std::string section;
        std::string key;
        const std::string* value = nullptr;
        unsigned long long generation = 0;
    };
    static constexpr size_t kLookups = 64;
    Lookup m_lookups[kLookups];
    unsigned long long m_generation = 1;

    std::vector<Section> m_sections;
    // The values as the file holds them, in the written form.
    std::string m_onDisk;
    QString m_path;
    QTimer* m_pTimer = nullptr;
    bool m_bLoaded = false;
    bool m_bDirty = false;
};

ProfileStore& Store()
{
    static ProfileStore store;
    return store;
}


// The leading decimal integer of a stored value (a sign allowed); FALSE when
// the value does not begin with one.
bool ParseInt(const std::string& text, int& value)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    DWORD v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = v * 10 + DWORD(text[i] - '0');
    value = int(negative ? DWORD(0) - v : v);
    return true;
}

void ReplaceAllText(CString& target, LPCSTR from, LPCSTR to)
{
    // Each round replaces the first occurrence and searches again from the
    // beginning; the replacement never holds the searched text.
    const int fromLength = int(std::strlen(from));
    for (int i; (i = target.Find(from)) >= 0;)
        target = target.Left(i) + to + target.Mid(i + fromLength);
}
}

UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    const std::string* value = Store().FindCached(lpszSection, lpszEntry);
    int n = nDefault;
    if (value && ParseInt(*value, n))
        return UINT(n);
    return UINT(nDefault);
}

CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    const std::string* value = Store().FindCached(lpszSection, lpszEntry);
    if (!value)
        return CString(lpszDefault);
    return CString(*value);
}

BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    if (!lpszSection || !lpszEntry)
        return FALSE;
    Store().Set(lpszSection, lpszEntry, std::to_string(nValue));
    return TRUE;
}

BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    if (!lpszSection)
        return FALSE;
    if (!lpszEntry) {
        Store().RemoveSection(lpszSection);
        return TRUE;
    }
    if (!lpszValue) {
        Store().RemoveKey(lpszSection, lpszEntry);
        return TRUE;
    }
    Store().Set(lpszSection, lpszEntry, lpszValue);
    return TRUE;
}

void AfxSetNewShell(int nNewShell) { g_nNewShell = nNewShell; }
BOOL AfxIsNewShell() { return g_nNewShell != 0; }

CString GetProfileText(const CString& section, const CString& key, const CString& defaultText)
{
    CString text = GetProfileString(section, key, defaultText);
    if (!AfxIsNewShell())
        ReplaceAllText(text, kLineBreakMarker, "\r\n");
    return text;
}

void WriteProfileText(const CString& section, const CString& key, const CString& text)
{
    CString copy = text;
    if (!AfxIsNewShell())
        ReplaceAllText(copy, "\r\n", kLineBreakMarker);
    WriteProfileString(section, key, copy);
}

void AfxSetProfileAppName(LPCSTR lpszAppName)
{
    Store().Relocate();
    Store().m_appName = lpszAppName && *lpszAppName ? lpszAppName : "Vellumore";
}

void AfxSetRegistryKey(LPCSTR lpszCompany)
{
    Store().Relocate();
    Store().m_company = lpszCompany && *lpszCompany ? lpszCompany : "Vellumore";
    Store().m_iniName.clear();
}

void AfxSetProfileIniFile(LPCSTR lpszFileName)
{
    Store().Relocate();
    Store().m_iniName = lpszFileName && *lpszFileName ? lpszFileName : "vellumore.ini";
}

void AfxSetProfileFlushDelay(int nMilliseconds) { g_nFlushDelayMs = nMilliseconds < 0 ? 0 : nMilliseconds; }

BOOL AfxFlushProfile() { return Store().Flush() ? TRUE : FALSE; }
void AfxCloseProfile() { Store().Close(); }
QString AfxGetProfilePath() { return Store().Path(); }
