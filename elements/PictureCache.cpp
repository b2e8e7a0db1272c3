/*
 * Answers requests for pictures and metafile bytes from memory while the file on disk is
 * unchanged. LoadImage and ReadBytes take the same path: Stamp finds the file and reads its size
 * and time, Cache::Find looks for a copy with that stamp, and on a miss the caller's loader runs
 * and Put keeps its result. Both kinds share one list and one memory bound. Found remembers
 * resolved paths beside it, and Clear empties the two together.
 */
#include "PictureCache.h"

#include "CFile.h"
#include "FastPaths.h"
#include "WinPath.h"


#include <list>
#include <string>
#include <unordered_map>

namespace picture_cache {

namespace {

std::unordered_map<std::string, QString>& Found();

// An entry fills either image or bytes, matching the prefix of its key; cost is what it counts
// towards kMostBytes.
struct Kept {
    std::string key;
    qint64 size = -1;
    qint64 modified = 0;
    IMAGEHANDLE image;
    std::vector<BYTE> bytes;
    size_t cost = 0;
};

class Cache {
public:
    Cache() { gdi::RegisterDrawingCache([this] { Clear(); }); }

    // The pointer is good only until its entry is dropped or cleared, so callers copy from it at
    // once. An entry with another stamp is dropped here.
    Kept* Find(const std::string& key, qint64 size, qint64 modified)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return nullptr;
        auto it = found->second;
        if (it->size != size || it->modified != modified) {
            Drop(it);
            return nullptr;
        }
        // Splicing moves the node without invalidating iterators, so m_index needs no update.
        m_order.splice(m_order.begin(), m_order, it);
        return &*it;
    }

    void Put(Kept kept)
    {
        const auto found = m_index.find(kept.key);
        if (found != m_index.end())
            Drop(found->second);
        if (kept.cost > kMostBytes)
            return;
        m_order.push_front(std::move(kept));
        m_index[m_order.front().key] = m_order.begin();
        m_bytes += m_order.front().cost;
        // The new entry sits in front and fits the bound by itself, so older ones go first and it
        // survives: 90 MB kept plus 10 MB new drops from the tail until at most 96 MB remain.
        while (m_bytes > kMostBytes && !m_order.empty())
            Drop(std::prev(m_order.end()));
    }

    void Clear()
    {
        Found().clear();
        AfxForgetFolderListings();
        m_order.clear();
        m_index.clear();
        m_bytes = 0;
    }

private:
    void Drop(std::list<Kept>::iterator it)
    {
        // The cost and the key live in the node, so the node is erased last.
        m_bytes -= it->cost;
        m_index.erase(it->key);
        m_order.erase(it);
    }

    std::list<Kept> m_order; // most recently used first
    std::unordered_map<std::string, std::list<Kept>::iterator> m_index;
    size_t m_bytes = 0;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// Where each name was last found: finding a name without regard to case
// reads whole folders, so it is done again only when the file found is gone.
std::unordered_map<std::string, QString>& Found()
{
    static std::unordered_map<std::string, QString> found;
    return found;
}

// The file's size and modification time; false when it cannot be found.
bool Stamp(const CString& fileName, qint64& size, qint64& modified)
{
    const std::string name = LPCSTR(fileName);
    auto& found = Found();
    auto it = found.find(name);
    long long bytes = 0;
    long long time = 0;
    if (it != found.end() && !AfxLinuxFileStamp(it->second, bytes, time)) {
        // Gone, or no longer a file: the name is looked for again.
        found.erase(it);
        it = found.end();
    }
    if (it == found.end()) {
        const QString path = AfxResolveWinPath(fileName);
        if (!AfxLinuxFileStamp(path, bytes, time))
            return false;
        // Emptied whole once past 4096 names; each is then resolved again when next asked for.
        if (found.size() > 4096)
            found.clear();
        found.emplace(name, path);
    }
    size = bytes;
    modified = time;
    return true;
}

} // namespace

bool LoadImage(const CString& fileName, int variant, IMAGEHANDLE* handle,
               const std::function<bool(IMAGEHANDLE*)>& load)
{
    qint64 size = 0;
    qint64 modified = 0;
    if (!gdi::UseFast(gdi::kFastPictures) || !Stamp(fileName, size, modified))
        return load(handle);
    const std::string key = "image:" + std::to_string(variant) + ":" + std::string(LPCSTR(fileName));
    if (Kept* kept = TheCache().Find(key, size, modified)) {
        *handle = kept->image;
        return true;
    }
    if (!load(handle))
        return false;
    Kept kept;
    kept.key = key;
    // This stamp was taken before the load, so if the file's size or time changed meanwhile, the
    // next Find rejects the entry.
    kept.size = size;
    kept.modified = modified;
    kept.image = *handle;
    kept.cost = size_t(handle->image.sizeInBytes()) + handle->palette.size() * sizeof(COLORREF);
    TheCache().Put(std::move(kept));
    return true;
}

bool ReadBytes(const CString& fileName, std::vector<BYTE>& bytes,
               const std::function<bool(std::vector<BYTE>&)>& read)
{
    qint64 size = 0;
    qint64 modified = 0;
    if (!gdi::UseFast(gdi::kFastPictures) || !Stamp(fileName, size, modified))
        return read(bytes);
    const std::string key = "bytes:" + std::string(LPCSTR(fileName));
    if (Kept* kept = TheCache().Find(key, size, modified)) {
        bytes = kept->bytes;
        return true;
    }
    if (!read(bytes))
        return false;
    Kept kept;
    kept.key = key;
    kept.size = size;
    kept.modified = modified;
    kept.bytes = bytes;
    kept.cost = bytes.size();
    TheCache().Put(std::move(kept));
    return true;
}

} // namespace picture_cache
