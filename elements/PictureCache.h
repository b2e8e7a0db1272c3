#pragma once
// Pictures kept between drawings: decoded raster pictures and the bytes of
// metafiles, each by its file's path, size and modification time, so that a
// file changed on disk is read again. The memory they take is bounded; the
// least recently used go first.

#include "CString.h"
#include "ImageLibrary.h"
#include "WinTypes.h"

#include <functional>
#include <vector>

namespace picture_cache {

// The picture as the loader fills a handle for it; the load runs only when
// the cache has no valid copy (or the cache is off). A failed load is never
// kept.
bool LoadImage(const CString& fileName, int variant, IMAGEHANDLE* handle,
               const std::function<bool(IMAGEHANDLE*)>& load);
// The whole file as read runs it; the same rules.
bool ReadBytes(const CString& fileName, std::vector<BYTE>& bytes,
               const std::function<bool(std::vector<BYTE>&)>& read);

// The most memory the kept pictures take, in bytes.
constexpr size_t kMostBytes = 96u * 1024u * 1024u;

} // namespace picture_cache
