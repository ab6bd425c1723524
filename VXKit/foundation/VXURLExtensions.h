#pragma once

#include "VXKit/foundation/VXStringExtensions.h"

#include "platform/foundation/URL.h"

#include <cstdint>
#include <optional>
#include <vector>

// Questions about the items that file addresses name. Errors are answers (false, nullopt), never
// reported. Safe on any thread.

// The file address with its path standardised ("/a/./b/../c/" is "/a/c"); nullopt for other
// addresses.
std::optional<platform::URL> standardizedFileURL(const platform::URL& url);
// True when the address is a file address and its item exists.
bool isReachableFileOrDirectoryURL(const platform::URL& url);
bool isReachableFileOnlyURL(const platform::URL& url);
bool isReachableDirectoryOnlyURL(const platform::URL& url);
// The size in bytes of a reachable file; nullopt for a folder or an unreachable item.
std::optional<uint64_t> fileSize(const platform::URL& url);
// True when the item lies in the user's trash.
bool isTrashedFile(const platform::URL& url);
// The folder that holds the existing item, or nullopt (also for the root).
std::optional<platform::URL> parentURL(const platform::URL& url);
// The item's own standardised address, then its folder, that folder's folder and so on, ending
// with the root; only the item itself when it does not exist.
std::vector<platform::URL> allParentURLs(const platform::URL& url);
// Removes the item (a folder with everything in it), then the folder that held it when that
// is left empty; only that one level is looked at, and hidden files count. The root is kept.
void removeFileAndParentIfEmpty(const platform::URL& url);
// The pairs of the address's query; empty when it has none.
VXQueryDictionary queryDictionary(const platform::URL& url);
